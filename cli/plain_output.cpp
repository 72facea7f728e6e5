#include "cli/plain_output.h"

#include <cstdio>
#include <string>

#include "cli/board_files.h"
#include "cli/options.h"
#include "numbers/exception.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/error_text.h"

namespace goniogrid::cli {
namespace {

void Write(const std::u16string& text) {
  const std::string utf8 = Utf16ToUtf8(text);
  (void)std::fwrite(utf8.data(), 1, utf8.size(), stdout);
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
    Write(left);
    (void)std::fputc('\t', stdout);
    Write(right);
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

int Fail(const Exception& e) {
  (void)std::fflush(stdout);
  PrintDiagnostic(Utf16ToUtf8(road::ErrorBoxText(e.Message())));
  return 1;
}

}  // namespace

int RunPlain(const TBoard& board) {
  if (WritesFiles(board)) {
    TRecordTarget target;
    try {
      road::RunBuild(board.Fields, target);
      WriteBoardFiles(board, target.Record);
    } catch (const Exception& e) {
      return Fail(e);
    }
    return 0;
  }
  TPrintTarget target;
  try {
    road::RunBuild(board.Fields, target);
  } catch (const Exception& e) {
    return Fail(e);
  }
  for (int i = 0; i < 2; ++i) {
    Write(target.Caption(i));
    (void)std::fputc('\n', stdout);
  }
  return 0;
}

}  // namespace goniogrid::cli
