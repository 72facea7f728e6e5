#include "cli/json_output.h"

#include <string_view>
#include <utility>
#include <vector>

#include "cli/board_files.h"
#include "numbers/exception.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/error_text.h"
#include "road/texts.h"

namespace goniogrid::cli {
namespace {

// The caption without its words: the angle's text.
std::string AngleOf(const std::u16string& caption, std::u16string_view words) {
  std::u16string_view angle = caption;
  if (angle.substr(0, words.size()) == words) angle.remove_prefix(words.size());
  return Utf16ToUtf8(angle);
}

// Collects the list line pairs, the angles and, when files are asked for,
// the run record.
class TJsonTarget : public road::TBuildTarget {
 public:
  explicit TJsonTarget(bool keep_record) : keep_record_(keep_record) {}

  void AddPoint(const std::u16string& x, const std::u16string& y) override {
    Lines.emplace_back(Utf16ToUtf8(x), Utf16ToUtf8(y));
  }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override {
    std::string text = Utf16ToUtf8(angle);
    Lines.emplace_back(text, text);
  }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    Start = AngleOf(start_caption, road::texts::kStartAngle);
    End = AngleOf(end_caption, road::texts::kEndAngle);
  }
  void RunCompleted(const road::TRunRecord& record) override {
    if (keep_record_) Record = record;
  }

  std::vector<std::pair<std::string, std::string>> Lines;
  std::string Start, End;
  road::TRunRecord Record;

 private:
  bool keep_record_;
};

}  // namespace

TJson BoardJson(const TBoard& board) {
  const bool files = WritesFiles(board);
  TJsonTarget target(files);
  TJson answer = TJson::object();
  try {
    road::RunBuild(board.Fields, target);
  } catch (const Exception& e) {
    answer["lines"] = std::move(target.Lines);
    answer["error"] = Utf16ToUtf8(road::ErrorBoxText(e.Message()));
    return answer;
  }
  answer["lines"] = std::move(target.Lines);
  answer["start"] = std::move(target.Start);
  answer["end"] = std::move(target.End);
  if (files) {
    try {
      WriteBoardFiles(board, target.Record);
    } catch (const Exception& e) {
      answer["error"] = Utf16ToUtf8(road::ErrorBoxText(e.Message()));
    }
  }
  return answer;
}

TJson ErrorJson(const std::string& message) {
  TJson answer = TJson::object();
  answer["error"] = message;
  return answer;
}

bool Failed(const TJson& answer) {
  return answer.contains("error");
}

void PrintJsonLine(const TJson& answer, std::FILE* out) {
  const std::string line = answer.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
  (void)std::fwrite(line.data(), 1, line.size(), out);
  (void)std::fflush(out);
}

}  // namespace goniogrid::cli
