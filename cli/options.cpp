#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/fix_command.h"
#include "cli/option_errors.h"
#include "cli/output.h"

namespace goniogrid::cli {
namespace {

constexpr char kProgram[] = "goniogrid-cli";

// The options of the run itself, besides the board options. A new one is a
// row here; its Set returns the reason its value is refused, or nothing.
struct TRunOption {
  const char* Name;
  int HasArg;  // no_argument, required_argument or optional_argument
  char Short;  // or 0
  const char* Usage;
  const char* Help;
  std::string (*Set)(TOptions& options, const char* value);
};

const TRunOption kRunOptions[] = {
    {"json", no_argument, 0, "--json", "print the grid as one JSON object (see below)",
     [](TOptions& o, const char*) {
       o.Json = true;
       return std::string();
     }},
    {"batch", optional_argument, 0, "--batch [FILE]",
     "build one board per line of FILE, the standard input\n"
     "when FILE is absent or '-', and print one JSON object\n"
     "per line (see below)",
     [](TOptions& o, const char* value) {
       o.Batch = true;
       if (!value) return std::string();
       if (*value == '\0') return std::string("needs a file name");
       o.BatchFile = value;
       return std::string();
     }},
    {"board", required_argument, 0, "--board FILE",
     "read the board from FILE, a board file of the window\n"
     "(.goniogrid): its fields, C, coordinate system and\n"
     "paper; options given beside it take the place of its\n"
     "keys (see below)",
     [](TOptions& o, const char* value) {
       if (*value == '\0') return std::string("needs a file name");
       o.BoardFile = value;
       return std::string();
     }},
    {"list-operations", no_argument, 0, "--list-operations",
     "print the operations PROJ offers from the board's\n"
     "system (--crs) to WGS 84 for the board, one per line\n"
     "(see below), and exit",
     [](TOptions& o, const char*) {
       o.ListOperations = true;
       return std::string();
     }},
    {"help", no_argument, 'h', "-h, --help", "display this help and exit",
     [](TOptions& o, const char*) {
       o.Help = true;
       return std::string();
     }},
    {"version", no_argument, 'V', "-V, --version", "output version information and exit",
     [](TOptions& o, const char*) {
       o.Version = true;
       return std::string();
     }},
};

// getopt_long's codes: the run options by their short letter or from
// kRunBase, the board options from kBoardBase.
constexpr int kRunBase = 256;
constexpr int kBoardBase = 512;

int RunOptionCode(size_t i) {
  return kRunOptions[i].Short ? kRunOptions[i].Short : kRunBase + static_cast<int>(i);
}

bool Refuse(const std::string& reason) {
  return RefuseCommandLine(reason);
}

constexpr const char* kUsageHead =
    "Usage: goniogrid-cli [OPTION]...\n"
    "  or:  goniogrid-cli --board FILE [OPTION]...\n"
    "  or:  goniogrid-cli --batch [FILE]\n"
    "  or:  goniogrid-cli fix [OPTION]... --xc T --yc T --alpha ANGLE --beta ANGLE\n"
    "Build the goniometric grid of a plotting board as the main window does and\n"
    "print it as the window lists it: one line per list line pair, the x text\n"
    "and the y text separated by a tab; then the start and end angle captions.\n"
    "\n"
    "Each field option takes the text of one field exactly as it would be typed,\n"
    "as the next argument or after '=' (--scale=-100, --xs=); absent fields keep\n"
    "their defaults. The decimal separator is '.'. A long option may be\n"
    "shortened to any beginning that is unambiguous (--sc for --scale); '--'\n"
    "ends the options.\n"
    "\n"
    "With --csv, --pdf, --svg, --dxf, --geojson or --kml nothing is printed: the\n"
    "completed grid is written to those files instead, the same files as the main\n"
    "window saves. '-' writes one of them, any but the PDF, to the standard\n"
    "output.\n";

constexpr const char* kUsageTail =
    "\n"
    "When the build fails, the lines built so far are printed (with a file\n"
    "option nothing is printed and no file is written), then the error message\n"
    "on stderr. The files are written all or none: a file that cannot be\n"
    "written or a sheet that cannot be made leaves every file as it was.\n"
    "A FILE that names the standard output (-, /dev/stdout) or error\n"
    "(/dev/stderr) is written to it as a stream; the standard input and the\n"
    "file of a batch are never written, and no two options may write one file.\n"
    "\n"
    "With --json the grid is printed as one line of JSON, an object holding the\n"
    "list line pairs and the start and end angles of the grid, as texts (here\n"
    "with spaces, printed without): {\"format\":1, \"lines\":[[\"24\",\"24\"],\n"
    "[\"20.0238891601563\",\"0.00446917146444321\"], ...], \"start\":\"24\",\n"
    "\"end\":\"14\"}. On a failure it holds the lines built so far and \"error\",\n"
    "the text of the error box, instead of the angles; nothing goes to stderr.\n"
    "Every object printed starts with \"format\", the version of its members (1);\n"
    "their JSON Schema is /usr/share/goniogrid/schema/grid.schema.json.\n"
    "The files of the file options are written as well, but not to the standard\n"
    "output.\n"
    "\n"
    "With --batch each line of FILE is one board, a JSON object whose keys are\n"
    "the options without dashes and whose values are their texts, as strings:\n"
    "{\"xs\":\"6260000\", \"scale\":\"25000\", \"csv\":\"board-12.csv\"}; absent keys\n"
    "keep the defaults. Each line is answered by one line, the object --json\n"
    "prints for that board. A line that is not such an object is answered with\n"
    "{\"format\":1, \"error\":\"line 7: ...\"} and the batch goes on; so is a line with a key\n"
    "given twice, a NUL byte, more than 1048576 bytes (1 MiB) or arrays and\n"
    "objects nested deeper than 64. A blank line gets no answer but is counted.\n"
    "\n"
    "With --board FILE the board is read from a board file as the window saves\n"
    "it: a JSON object with the keys of a batch line (no file keys) and\n"
    "\"format\": \"goniogrid-board 1\". Its keys are read first; the board options\n"
    "of the command line then take their place, wherever they stand:\n"
    "--board b.goniogrid --scale 25000 builds b with the scale 25000. Its paper\n"
    "settings are used only with --pdf. A file that cannot be read or is not a\n"
    "board file ends the run with status 1.\n"
    "\n"
    "With --list-operations the operations PROJ offers from the system of --crs\n"
    "to WGS 84, for the area of the board, are printed one per line, the most\n"
    "fit first, as fields separated by tabs: the number, the code of the datum\n"
    "shift (EPSG:5044; '-' when it has none), the accuracy in metres ('unknown'\n"
    "when PROJ does not know it), the name, the area it is meant for, and\n"
    "'default' on the line of the one PROJ uses when none is chosen. The code,\n"
    "or else the name, is what --crs-operation takes; the GeoJSON names the\n"
    "operation used in its member \"crs_operation\", the KML in its description.\n"
    "\n"
    "With --xc and --yc the JSON answers still hold the lines of A-B only; the\n"
    "sheets (also on pages of --paper) and the DXF carry both families.\n"
    "\n"
    "goniogrid-cli fix computes the position from the angle between A and B and\n"
    "the angle between B and C, with its error ellipse; see 'goniogrid-cli fix\n"
    "--help'.\n"
    "\n"
    "Exit status:\n"
    " 0  the grid was built (every grid of a batch) and its files were written\n"
    " 1  a build failed, a line of the batch was not a board, a PDF on pages\n"
    "    would have more than 500 pages without --force, a file or the standard\n"
    "    output could not be read or written (a full disk), or a module the\n"
    "    files need is missing or damaged\n"
    " 2  the command line was wrong\n";

}  // namespace

bool RefuseCommandLine(const std::string& reason) {
  // Empty when getopt_long has told it already.
  if (!reason.empty()) PrintDiagnostic(reason);
  (void)std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
  return false;
}

std::string CommandLineName(const TBoardOption& option) {
  return "--" + option.Name;
}

std::string HelpLine(const std::string& usage, const std::string& help) {
  constexpr size_t kWidth = 17;
  // A usage too long for its column stands on a line of its own.
  std::string line = "  " + usage;
  if (usage.size() >= kWidth)
    line += "\n" + std::string(kWidth + 2, ' ');
  else
    line.resize(kWidth + 2, ' ');
  for (char c : help) {
    line += c;
    if (c == '\n') line += std::string(kWidth + 2, ' ');
  }
  return line + "\n";
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
  // getopt_long names the program by argv[0] in its messages, and may
  // reorder the pointers (not the texts).
  std::vector<std::string> words(argv, argv + argc);
  if (words.empty()) words.emplace_back();
  words[0] = kProgram;
  std::vector<char*> args;
  args.reserve(words.size() + 1);
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);

  const std::vector<TBoardOption>& board = BoardOptions();
  std::vector<option> longs;
  std::string shorts;
  for (size_t i = 0; i < board.size(); ++i)
    longs.push_back({board[i].Name.c_str(), board[i].Flag ? no_argument : required_argument,
                     nullptr, kBoardBase + static_cast<int>(i)});
  for (size_t i = 0; i < std::size(kRunOptions); ++i) {
    longs.push_back({kRunOptions[i].Name, kRunOptions[i].HasArg, nullptr, RunOptionCode(i)});
    if (kRunOptions[i].Short) shorts += kRunOptions[i].Short;
  }
  longs.push_back({nullptr, 0, nullptr, 0});

  const int count = static_cast<int>(words.size());
  optind = 0;  // a fresh scan
  // getopt_long tells what is wrong with an option, where it words it as
  // glibc does; else TellWrongOption.
  opterr = kGetoptTellsWrongOptions ? 1 : 0;
  int code;
  while ((code = getopt_long(count, args.data(), shorts.c_str(), longs.data(), nullptr)) != -1) {
    if (code >= kBoardBase) {
      const TBoardOption& option = board[static_cast<size_t>(code - kBoardBase)];
      const std::string reason =
          SetBoardOption(option, option.Flag ? "yes" : optarg, options.Board);
      if (!reason.empty()) return Refuse("option '--" + option.Name + "' " + reason);
      options.BoardSettings.emplace_back(&option, option.Flag ? "yes" : optarg);
      if (options.FirstBoardOption.empty()) options.FirstBoardOption = "--" + option.Name;
      continue;
    }
    size_t i = 0;
    while (i < std::size(kRunOptions) && RunOptionCode(i) != code) ++i;
    if (i == std::size(kRunOptions)) {  // '?'
      TellWrongOption(args.data(), optind, optopt, shorts.c_str(), longs.data());
      return Refuse(std::string());
    }
    const std::string reason = kRunOptions[i].Set(options, optarg);
    if (!reason.empty()) return Refuse(std::string("option '--") + kRunOptions[i].Name + "' " + reason);
    if (options.Help || options.Version) return true;
  }

  for (int i = optind; i < count; ++i) {
    if (options.Batch && !options.BatchFile) {
      options.BatchFile = args[static_cast<size_t>(i)];
      continue;
    }
    return Refuse(std::string("unexpected argument '") + args[static_cast<size_t>(i)] + "'");
  }
  if (options.Batch && !options.FirstBoardOption.empty())
    return Refuse(options.FirstBoardOption +
                  " cannot be given with --batch: each line of the batch gives its board");
  if (options.Batch && options.BoardFile)
    return Refuse("--board cannot be given with --batch: each line of the batch gives its board");
  // The board file's keys count too: checked once it is read.
  if (options.BoardFile) return true;
  const std::string reason = CheckBoardOptions(options.Board, options.Json, CommandLineName);
  if (!reason.empty()) return Refuse(reason);
  if (options.ListOperations) {
    if (options.Board.Crs.empty())
      return Refuse("--list-operations needs the coordinate system of the board: give it with "
                    "--crs, for example EPSG:28404");
    if (options.Batch || options.Json || WritesFiles(options.Board))
      return Refuse("--list-operations prints the operations alone: it cannot be given with " +
                    std::string(options.Batch  ? "--batch"
                                : options.Json ? "--json"
                                               : "a file option"));
  }
  return true;
}

std::string UnavailableOutput(const TOptions& options) {
  return UnavailableFile(options.Board, CommandLineName);
}

std::string UsageText() {
  std::string text = kUsageHead;
  std::string group;
  for (const TBoardOption& option : BoardOptions()) {
    if (option.Group != group) {
      group = option.Group;
      text += "\n" + group + ":\n";
    }
    text += HelpLine("--" + option.Name + (option.Flag ? "" : " " + option.ArgName), option.Help);
  }
  text += "\nOther options:\n";
  for (const TRunOption& option : kRunOptions) text += HelpLine(option.Usage, option.Help);
  text += "\nOptions of goniogrid-cli fix, besides the fields, --xc and --yc:\n";
  text += FixOptionLines();
  text +=
      "  --pdf --svg --dxf --geojson --kml FILE\n"
      "                   the grids A-B and B-C with the fix drawn on them,\n"
      "                   with --crs and the pages' options as for a build\n";
  return text + kUsageTail;
}

}  // namespace goniogrid::cli
