#include "cli/board_targets.h"

#include <optional>
#include <utility>
#include <vector>

#include "formats/safe_write.h"

namespace goniogrid::cli {

namespace {

const char* StreamName(TTarget target) {
  switch (target) {
    case TTarget::Output:
      return "the standard output";
    case TTarget::Error:
      return "the standard error";
    case TTarget::Input:
      return "the standard input";
    case TTarget::Read:
    case TTarget::File:
      break;
  }
  return "a file the program reads";
}

// What stops the option writing to the stream, or an empty string.
std::string StreamReason(const TBoardOption& option, const std::string& path, TTarget target,
                         bool stdout_taken, std::string (*name)(const TBoardOption& option)) {
  // "-" is not named again.
  std::string refused =
      name(option) + " cannot write to " + (path == "-" ? "" : path + ", ") + StreamName(target);
  if (target == TTarget::Input || target == TTarget::Read || !option.MayWriteStdout) return refused;
  if (!stdout_taken) return {};
  return refused + (target == TTarget::Output ? ", which carries the JSON"
                                              : ", while the standard output carries the JSON");
}

}  // namespace

std::string CheckTargets(const TBoard& board, bool stdout_taken,
                         std::string (*name)(const TBoardOption& option)) {
  const TBoardOption* to_output = nullptr;
  const TBoardOption* to_error = nullptr;
  std::vector<std::pair<const TBoardOption*, formats::TFilePlace>> places;
  for (const TBoardOption& option : BoardOptions()) {
    if (option.Kind != TBoardOption::File) continue;
    const std::string& path = board.*option.Path;
    if (path.empty()) continue;
    const TTarget target = TargetOf(path);
    if (target == TTarget::File) {
      // A path that reaches no folder is refused when it is written.
      const std::optional<formats::TFilePlace> place = formats::PlaceOf(path);
      if (!place) continue;
      for (const auto& [other, other_place] : places) {
        if (other_place != *place) continue;
        const std::string& other_path = board.*other->Path;
        return name(*other) + " and " + name(option) + " both write " + other_path +
               (other_path == path ? "" : " (given also as " + path + ")");
      }
      places.emplace_back(&option, *place);
      continue;
    }
    if (std::string reason = StreamReason(option, path, target, stdout_taken, name);
        !reason.empty())
      return reason;
    const TBoardOption*& first = target == TTarget::Output ? to_output : to_error;
    if (first)
      return name(*first) + " and " + name(option) + " both write to " + StreamName(target);
    first = &option;
  }
  return {};
}

}  // namespace goniogrid::cli
