// goniogrid-cli: the build of the main window, on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/sheets.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "plot/csv_table.h"
#include "plot/safe_write.h"
#include "ui/build_command.h"
#include "ui/error_text.h"

namespace {

using namespace goniogrid;

void Write(std::FILE* out, const std::u16string& text) {
  const std::string utf8 = Utf16ToUtf8(text);
  (void)std::fwrite(utf8.data(), 1, utf8.size(), out);
}

// Prints each list line pair as "x<TAB>y" as soon as both halves are there.
class TPrintTarget : public TBuildTarget {
 public:
  void AppendLine(TListId list, const std::u16string& text) override {
    if (list == TListId::ListBox1) {
      pending_ = text;
      has_pending_ = true;
      return;
    }
    Write(stdout, pending_);
    (void)std::fputc('\t', stdout);
    Write(stdout, text);
    (void)std::fputc('\n', stdout);
    has_pending_ = false;
  }

  void ProcessEvents() override {}

  void SetCaption(TLabelId label, const std::u16string& text) override {
    captions_[label == TLabelId::Label1 ? 0 : 1] = text;
  }

  // A left line whose right half never came.
  void FlushPending() {
    if (!has_pending_) return;
    Write(stdout, pending_);
    (void)std::fputc('\n', stdout);
    has_pending_ = false;
  }

  const std::u16string& Caption(int i) const { return captions_[i]; }

 private:
  std::u16string pending_;
  bool has_pending_ = false;
  std::u16string captions_[2];
};

// Keeps the completed run for the files; prints nothing.
class TRecordTarget : public TBuildTarget {
 public:
  void AppendLine(TListId, const std::u16string&) override {}
  void ProcessEvents() override {}
  void SetCaption(TLabelId, const std::u16string&) override {}
  void RunCompleted(const TRunRecord& record) override { Record = record; }

  TRunRecord Record;
};

void ReportFailure(const Exception& e) {
  Write(stderr, ErrorBoxText(e.Message()));
  (void)std::fputc('\n', stderr);
}

// Builds and writes the files the options ask for, instead of printing.
int WriteFiles(const cli::TOptions& options) {
  TRecordTarget target;
  try {
    RunBuild(options.Fields, target);
    if (options.CsvPath == "-") {
      plot::WriteStdout(plot::CsvTable(target.Record));
    } else if (!options.CsvPath.empty()) {
      plot::SafeWriteFile(options.CsvPath, plot::CsvTable(target.Record));
    }
    cli::WriteSheets(options, target.Record);
  } catch (const Exception& e) {
    (void)std::fflush(stdout);
    ReportFailure(e);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  cli::TOptions options;
  std::string error;
  if (!cli::ParseOptions(args, options, error)) {
    (void)std::fprintf(stderr, "goniogrid-cli: %s\n\n%s", error.c_str(), cli::UsageText());
    return 2;
  }
  if (options.Help) {
    (void)std::fputs(cli::UsageText(), stdout);
    return 0;
  }

  if ((!options.PdfPath.empty() || !options.SvgPath.empty()) && !cli::CanWriteSheets()) {
    (void)std::fputs("goniogrid-cli: this build cannot draw PDF or SVG (no Qt)\n", stderr);
    return 2;
  }

  FormatSettings.DecimalSeparator = u'.';
  if (options.WritesFiles()) return WriteFiles(options);
  TPrintTarget target;
  try {
    RunBuild(options.Fields, target);
  } catch (const Exception& e) {
    target.FlushPending();
    (void)std::fflush(stdout);
    ReportFailure(e);
    return 1;
  }
  for (int i = 0; i < 2; ++i) {
    Write(stdout, target.Caption(i));
    (void)std::fputc('\n', stdout);
  }
  return 0;
}
