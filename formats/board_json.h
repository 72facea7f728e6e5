// The board as one line of JSON, as goniogrid-cli --json prints it:
//   {"format":1,"lines":[["24","24"],["20.0238891601563","0.00446917146444321"],...],
//    "start":"24","end":"14"}
// the list line pairs as the lists show them and the start and end angles
// (the captions without their words); a failed build holds the lines built
// so far and "error", the text of the error box, in place of the angles.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "road/build_command.h"

namespace goniogrid::formats {

// The version of the JSON objects goniogrid-cli prints (the grid, each line
// of a batch, the fix, and their errors): their first member, "format".
// It grows when a member changes its meaning or goes; new members do not
// change it.
inline constexpr int kJsonFormat = 1;
// The opening of every such object, up to its second member.
inline constexpr std::string_view kJsonOpening = "{\"format\":1,";

// A JSON string of the text, quotes included, in UTF-8: the quote, the
// backslash and the control characters escaped (\b \t \n \f \r, the others
// as \u00XX in lower-case hex), every other character as itself; a lone
// surrogate as U+FFFD.
std::string JsonString(std::u16string_view text);

// Writes the answer of a build as the build hands its lines over, piece by
// piece to `put`, so that memory does not grow with the answer: the opening
// and "\"lines\":["
// at once, a pair per line, then the rest from Finish. No line end.
class TBoardJsonTarget : public road::TBuildTarget {
 public:
  explicit TBoardJsonTarget(std::function<void(std::string_view)> put);

  void AddPoint(const std::u16string& x, const std::u16string& y) override { Pair(x, y); }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override { Pair(angle, angle); }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override;

  // Closes the lines; then "start" and "end" when the build completed, and
  // "error" when `error` is given (also after the angles: a failure after the
  // build), and the closing brace.
  void Finish(const std::u16string* error);

  const std::u16string& StartCaption() const { return start_caption_; }
  const std::u16string& EndCaption() const { return end_caption_; }

 private:
  void Pair(const std::u16string& left, const std::u16string& right);

  std::function<void(std::string_view)> put_;
  bool first_ = true;
  bool completed_ = false;
  std::u16string start_caption_, end_caption_;
};

// The fields built into the answer: the whole line as goniogrid-cli --json
// prints it for a board that asks for no files, "\n" included.
std::string BoardJson(const road::TFieldTexts& fields);

}  // namespace goniogrid::formats
