#include "cli/plain_output.h"

#include <string>

#include "cli/board_files.h"
#include "cli/output.h"
#include "cli/second_family.h"
#include "numbers/exception.h"
#include "road/build_command.h"
#include "road/record_target.h"

namespace goniogrid::cli {
namespace {

// Prints each grid point as "x<TAB>y" and each curve end as "U<TAB>U", as
// the two lists show them side by side.
class TPrintTarget : public road::TBuildTarget {
 public:
  explicit TPrintTarget(TStdout& out) : out_(out) {}

  void AddPoint(const std::u16string& x, const std::u16string& y) override { PrintPair(x, y); }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override { PrintPair(angle, angle); }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    captions_[0] = start_caption;
    captions_[1] = end_caption;
  }

  const std::u16string& Caption(int i) const { return captions_[i]; }

 private:
  void PrintPair(const std::u16string& left, const std::u16string& right) {
    out_.Put(left);
    out_.Put('\t');
    out_.Put(right);
    out_.Put('\n');
    // Output that cannot be written ends the build.
    out_.Check();
  }

  TStdout& out_;
  std::u16string captions_[2];
};

}  // namespace

int RunPlain(const TBoard& board) {
  if (WritesFiles(board)) {
    road::TRecordTarget target;
    try {
      road::RunBuild(board.Fields, target);
      WriteBoardFiles(board, target.Record);
    } catch (const Exception& e) {
      ReportFailure(e);
      return 1;
    }
    return 0;
  }
  TStdout out;
  // The family B–C, when there is a third mark, after A–B.
  const auto print = [&out](const auto& build) {
    TPrintTarget target(out);
    build(target);
    for (int i = 0; i < 2; ++i) {
      out.Put(target.Caption(i));
      out.Put('\n');
    }
  };
  try {
    print([&board](road::TBuildTarget& target) { road::RunBuild(board.Fields, target); });
    if (board.Xc) print([&board](road::TBuildTarget& target) { BuildSecondFamily(board, target); });
    out.Finish();
  } catch (const Exception& e) {
    ReportFailure(e);
    return 1;
  }
  return 0;
}

}  // namespace goniogrid::cli
