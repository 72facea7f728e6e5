// goniogrid-cli: the build of the main window, on the command line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/fix_command.h"
#include "cli/options.h"
#include "cli/sheets.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "plot/csv_table.h"
#include "plot/safe_write.h"
#include "road/build_command.h"
#include "road/error_text.h"

namespace {

using namespace goniogrid;

void Write(std::FILE* out, const std::u16string& text) {
  const std::string utf8 = Utf16ToUtf8(text);
  (void)std::fwrite(utf8.data(), 1, utf8.size(), out);
}

// Prints each grid point as "x<TAB>y" and each curve end as "U<TAB>U", as
// the two lists show them side by side.
class TPrintTarget : public road::TBuildTarget {
 public:
  void AddPoint(const std::u16string& x, const std::u16string& y) override { PrintPair(x, y); }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override { PrintPair(angle, angle); }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    captions_[0] = start_caption;
    captions_[1] = end_caption;
  }

  const std::u16string& Caption(int i) const { return captions_[i]; }

 private:
  static void PrintPair(const std::u16string& left, const std::u16string& right) {
    Write(stdout, left);
    (void)std::fputc('\t', stdout);
    Write(stdout, right);
    (void)std::fputc('\n', stdout);
  }

  std::u16string captions_[2];
};

// Keeps the completed run for the files; prints nothing.
class TRecordTarget : public road::TBuildTarget {
 public:
  void AddPoint(const std::u16string&, const std::u16string&) override {}
  void ProcessEvents() override {}
  void EndCurve(const std::u16string&) override {}
  void Completed(const std::u16string&, const std::u16string&) override {}
  void RunCompleted(const road::TRunRecord& record) override { Record = record; }

  road::TRunRecord Record;
};

void ReportFailure(const Exception& e) {
  Write(stderr, road::ErrorBoxText(e.Message()));
  (void)std::fputc('\n', stderr);
}

// The fields of the family B–C: from the right point B to the third mark C.
road::TFieldTexts SecondFamilyFields(const cli::TOptions& options) {
  road::TFieldTexts fields = options.Fields;
  fields[road::TField::Xa] = options.Fields[road::TField::Xb];
  fields[road::TField::Ya] = options.Fields[road::TField::Yb];
  fields[road::TField::Xb] = *options.Xc;
  fields[road::TField::Yb] = *options.Yc;
  return fields;
}

// Builds and writes the files the options ask for, instead of printing.
int WriteFiles(const cli::TOptions& options) {
  TRecordTarget target;
  try {
    road::RunBuild(options.Fields, target);
    TRecordTarget second;
    if (options.Xc) road::RunBuild(SecondFamilyFields(options), second);
    if (options.CsvPath == "-") {
      plot::WriteStdout(plot::CsvTable(target.Record));
    } else if (!options.CsvPath.empty()) {
      plot::SaveCsv(options.CsvPath, target.Record);
    }
    cli::WriteSheets(options, target.Record, options.Xc ? &second.Record : nullptr);
  } catch (const Exception& e) {
    (void)std::fflush(stdout);
    ReportFailure(e);
    return 1;
  }
  return 0;
}

// Prints one build as the lists show it, then its two captions.
int PrintBuild(const road::TFieldTexts& fields) {
  TPrintTarget target;
  try {
    road::RunBuild(fields, target);
  } catch (const Exception& e) {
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

int Main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "fix")
    return cli::RunFix(std::vector<std::string>(args.begin() + 1, args.end()));
  cli::TOptions options;
  std::string error;
  if (!cli::ParseOptions(args, options, error)) {
    (void)std::fprintf(stderr, "goniogrid-cli: %s\n\n%s", error.c_str(), cli::UsageText().c_str());
    return 2;
  }
  if (options.Help) {
    (void)std::fputs(cli::UsageText().c_str(), stdout);
    return 0;
  }

  if ((!options.PdfPath.empty() || !options.SvgPath.empty()) && !cli::CanWriteSheets()) {
    (void)std::fputs("goniogrid-cli: this build cannot draw PDF or SVG (no Qt)\n", stderr);
    return 2;
  }

  FormatSettings.DecimalSeparator = u'.';
  if (options.WritesFiles()) return WriteFiles(options);
  // With a third mark, the family B–C follows A–B.
  const int status = PrintBuild(options.Fields);
  if (status != 0 || !options.Xc) return status;
  return PrintBuild(SecondFamilyFields(options));
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever escapes (memory exhausted, say) ends the program with a message
  // and status 1, never with an abort.
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    (void)std::fflush(stdout);
    (void)std::fprintf(stderr, "goniogrid-cli: %s\n", e.what());
    return 1;
  }
}
