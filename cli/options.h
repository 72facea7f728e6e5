// Command-line options of goniogrid-cli.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/board.h"

namespace goniogrid::cli {

struct TOptions {
  TBoard Board;
  // The first board option given ("--xs"), or empty.
  std::string FirstBoardOption;
  bool Help = false;
  bool Version = false;
  bool Json = false;
  bool Batch = false;
  // Print the operations PROJ offers for the board's system (--crs).
  bool ListOperations = false;
  // The file of boards of --batch; absent or "-" for the standard input.
  std::optional<std::string> BatchFile;
  // The board file of --board (cli/board_input.h), read after the options.
  std::optional<std::string> BoardFile;
  // The board options of the command line in their order, with their texts:
  // set again over the board file's keys.
  std::vector<std::pair<const TBoardOption*, std::string>> BoardSettings;
};

// Parses the arguments of goniogrid-cli (argv[0] is the program) with
// getopt_long: long options or any unambiguous beginning of them, "--" ends
// the options. A board option takes the next argument or the text after "="
// exactly as it stands, also when it is empty or starts with "-". Parsing
// stops at --help or --version. On a bad command line prints the reason and
// a hint to --help on stderr and returns false. With --board the board's
// options are checked together once the file is read (ApplyBoardFile).
bool ParseOptions(int argc, char** argv, TOptions& options);

// Prints the reason of a bad command line (unless empty) and the hint to
// --help on stderr; returns false.
bool RefuseCommandLine(const std::string& reason);

// A board option as the command line names it: "--csv".
std::string CommandLineName(const TBoardOption& option);

// Why a file the options ask for cannot be made: its module is missing or
// damaged (cli/board.h, UnavailableFile); an empty string when all can be.
// Not a fault of the command line: the program exits with status 1.
std::string UnavailableOutput(const TOptions& options);

// The text of --help; the field lines come from the table of the fields.
std::string UsageText();

// A line of --help: "  --xs T           " then the help, its further lines
// indented as far.
std::string HelpLine(const std::string& usage, const std::string& help);

}  // namespace goniogrid::cli
