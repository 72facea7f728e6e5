#include "app/command_line.h"

#include <cstdio>
#include <string_view>

#include "road/version.h"

namespace goniogrid {
namespace {

constexpr const char* kUsage =
    "Usage: goniogrid [OPTION]... [FILE]\n"
    "Open the window that builds the goniometric grid of a plotting board: type\n"
    "the four edges of the board, the two base points and the scale denominator,\n"
    "press the build button, and the grid appears in the two lists, curve after\n"
    "curve, in map centimetres from the south-west corner of the board.\n"
    "With FILE, a board file (.goniogrid), the window opens with its board.\n"
    "\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n"
    "\n"
    "Qt's own options go to Qt (-platform offscreen, -style fusion); any other\n"
    "argument is refused.\n"
    "goniogrid-cli builds the same grid on the command line.\n";

}  // namespace

std::optional<int> AnswerOwnOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      (void)std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version" || arg == "-V") {
      (void)std::fputs(road::VersionText("goniogrid").c_str(), stdout);
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<int> TakeArguments(int argc, char** argv, std::optional<std::string>& board) {
  int first = 1;
  if (first < argc && std::string_view(argv[first]) == "--") ++first;
  for (int i = first; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      (void)std::fprintf(stderr, "goniogrid: unrecognized option '%s'\n", argv[i]);
    } else if (board || arg.empty()) {
      (void)std::fprintf(stderr, "goniogrid: unexpected argument '%s'\n", argv[i]);
    } else {
      board = std::string(arg);
      continue;
    }
    (void)std::fputs("Try 'goniogrid --help' for more information.\n", stderr);
    board.reset();
    return 2;
  }
  return std::nullopt;
}

}  // namespace goniogrid
