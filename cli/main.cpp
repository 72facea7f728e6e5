// goniogrid-cli: the build of the main window, on the command line.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/gis_files.h"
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

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

// Writes the text as UTF-8 a piece at a time, so that a huge text needs no
// whole copy of its own.
void Write(std::FILE* out, std::u16string_view text) {
  constexpr size_t kPiece = 1 << 16;
  for (size_t i = 0; i < text.size();) {
    size_t n = std::min(kPiece, text.size() - i);
    if (i + n < text.size() && IsHighSurrogate(text[i + n - 1])) --n;  // keep a pair whole
    const std::string utf8 = Utf16ToUtf8(text.substr(i, n));
    (void)std::fwrite(utf8.data(), 1, utf8.size(), out);
    i += n;
  }
}

// The standard output of the printed lines. A failed write or flush is kept
// and reported by Check, so that lost output never passes for success.
class TStdout {
 public:
  void Put(std::u16string_view text) {
    errno = 0;
    Write(stdout, text);
    if (std::ferror(stdout)) Note();
  }
  void Put(const char* bytes) {
    errno = 0;
    if (std::fputs(bytes, stdout) == EOF) Note();
  }
  void Put(char c) {
    errno = 0;
    if (std::fputc(c, stdout) == EOF) Note();
  }
  // Throws plot::ESaveError when a write has failed.
  void Check() const {
    if (error_ != 0) throw plot::ESaveError(plot::StdoutErrorMessage(error_));
  }
  // Flushes, then Check.
  void Finish() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) Note();
    Check();
  }

 private:
  void Note() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  }
  int error_ = 0;
};

TStdout Out;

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
    Out.Put(left);
    Out.Put('\t');
    Out.Put(right);
    Out.Put('\n');
    // Output that cannot be written ends the build.
    Out.Check();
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

// The message as the error box shows it, without a copy of a huge message:
// the final period depends on the last character only.
void ReportFailure(const Exception& e) {
  const std::u16string_view message = e.Message();
  const size_t last = message.empty() ? 0 : message.size() - 1;
  Write(stderr, message.substr(0, last));
  Write(stderr, road::ErrorBoxText(std::u16string(message.substr(last))));
  (void)std::fputc('\n', stderr);
}

// Builds and writes the outputs the options ask for, instead of printing.
// Every output is made in full, and each file staged beside its target,
// before any goes out: a sheet that cannot be made or a file that cannot be
// written leaves every file as it was and prints nothing. Then the standard
// output is written, and last the files are put in place by renames.
int WriteFiles(const cli::TOptions& options) {
  plot::RemoveTemporariesOnSignals();
  TRecordTarget target;
  try {
    road::RunBuild(options.Fields, target);
    plot::TFileBatch files;
    std::string to_stdout;
    if (options.CsvPath == "-") {
      to_stdout = plot::CsvTable(target.Record);
    } else if (!options.CsvPath.empty()) {
      files.Add(options.CsvPath, plot::CsvTable(target.Record));
    }
    cli::AddSheets(options, target.Record, files, to_stdout);
    cli::AddGisFiles(options, target.Record, files, to_stdout);
    if (!to_stdout.empty()) plot::WriteStdout(to_stdout);
    files.Commit();
  } catch (const Exception& e) {
    ReportFailure(e);
    return 1;
  }
  return 0;
}

int Main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  cli::TOptions options;
  std::string error;
  if (!cli::ParseOptions(args, options, error)) {
    (void)std::fprintf(stderr, "goniogrid-cli: %s\n\n%s", error.c_str(), cli::UsageText().c_str());
    return 2;
  }
  if (options.Help) {
    try {
      Out.Put(cli::UsageText().c_str());
      Out.Finish();
    } catch (const Exception& e) {
      ReportFailure(e);
      return 1;
    }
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
    road::RunBuild(options.Fields, target);
    for (int i = 0; i < 2; ++i) {
      Out.Put(target.Caption(i));
      Out.Put('\n');
    }
    Out.Finish();
  } catch (const Exception& e) {
    (void)std::fflush(stdout);
    ReportFailure(e);
    return 1;
  }
  return 0;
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
