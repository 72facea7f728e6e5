#include "cli/board_targets.h"

#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

#include "plot/safe_write.h"

namespace goniogrid::cli {

TTarget TargetOf(const std::string& path) {
  if (path == "-") return TTarget::Output;
  struct stat file {};
  if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &file) != 0)
    return TTarget::File;
  for (const auto& [fd, target] : {std::pair{1, TTarget::Output}, std::pair{2, TTarget::Error},
                                   std::pair{0, TTarget::Input}}) {
    struct stat stream {};
    if (::fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino)
      return target;
  }
  return TTarget::File;
}

namespace {

// What stops the option writing to the stream, or an empty string.
std::string StreamReason(const TBoardOption& option, const std::string& path, TTarget target,
                         bool stdout_taken, std::string (*name)(const TBoardOption& option)) {
  // "-" keeps its short messages.
  const std::string to = path == "-" ? " cannot write to the standard output"
                         : target == TTarget::Output
                             ? " cannot write to " + path + ", the standard output"
                         : target == TTarget::Error
                             ? " cannot write to " + path + ", the standard error"
                             : " cannot write to " + path + ", the standard input";
  if (target == TTarget::Input || !option.MayWriteStdout) return name(option) + to;
  if (!stdout_taken) return {};
  return name(option) + to +
         (target == TTarget::Output ? ", which carries the JSON"
                                    : ", while the standard output carries the JSON");
}

}  // namespace

std::string CheckTargets(const TBoard& board, bool stdout_taken,
                         std::string (*name)(const TBoardOption& option)) {
  const TBoardOption* to_output = nullptr;
  const TBoardOption* to_error = nullptr;
  std::vector<std::pair<const TBoardOption*, plot::TFilePlace>> places;
  for (const TBoardOption& option : BoardOptions()) {
    if (option.Kind != TBoardOption::File) continue;
    const std::string& path = board.*option.Path;
    if (path.empty()) continue;
    const TTarget target = TargetOf(path);
    if (target == TTarget::File) {
      // A path that reaches no folder is refused when it is written.
      const std::optional<plot::TFilePlace> place = plot::PlaceOf(path);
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
      return name(*first) + " and " + name(option) + " both write to the standard " +
             (target == TTarget::Output ? "output" : "error");
    first = &option;
  }
  return {};
}

}  // namespace goniogrid::cli
