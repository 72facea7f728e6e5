#include "cli/options.h"

#include <string_view>

#include "numbers/utf.h"

namespace goniogrid::cli {
namespace {

struct TFieldOption {
  std::string_view Name;
  int Field;  // index of Edit1 .. Edit9
};

constexpr TFieldOption kFieldOptions[] = {
    {"--xs", 0}, {"--xn", 1}, {"--yw", 2}, {"--ye", 3},    {"--xa", 4},
    {"--ya", 5}, {"--xb", 6}, {"--yb", 7}, {"--scale", 8},
};

const TFieldOption* FindOption(std::string_view name) {
  for (const TFieldOption& o : kFieldOptions)
    if (o.Name == name) return &o;
  return nullptr;
}

std::string* FileOption(std::string_view name, TOptions& options) {
  if (name == "--csv") return &options.CsvPath;
  if (name == "--pdf") return &options.PdfPath;
  if (name == "--svg") return &options.SvgPath;
  return nullptr;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
      continue;
    }
    const size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const TFieldOption* option = FindOption(name);
    std::string* file = FileOption(name, options);
    if (!option && !file) {
      error = "unknown option: " + std::string(arg);
      return false;
    }
    std::string_view value;
    if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "option " + std::string(name) + " needs a value";
      return false;
    }
    if (option) {
      options.Fields[option->Field] = Utf8ToUtf16(value);
      continue;
    }
    if (value.empty()) {
      error = "option " + std::string(name) + " needs a file name";
      return false;
    }
    *file = value;
  }
  if (options.PdfPath == "-") {
    error = "--pdf cannot write to the standard output";
    return false;
  }
  if (options.CsvPath == "-" && options.SvgPath == "-") {
    error = "only one of --csv and --svg can write to the standard output";
    return false;
  }
  return true;
}

const char* UsageText() {
  return "Usage: goniogrid-cli [--xs T] [--xn T] [--yw T] [--ye T] [--xa T] [--ya T]\n"
         "                     [--xb T] [--yb T] [--scale T]\n"
         "                     [--csv FILE] [--pdf FILE] [--svg FILE]\n"
         "\n"
         "Builds the goniometric grid for a plotting board and prints it as the main\n"
         "window lists it: one line per list line pair, the x text and the y text\n"
         "separated by a tab; then the start and end angle captions.\n"
         "\n"
         "With --csv, --pdf or --svg nothing is printed: the completed grid is written\n"
         "to those files instead, the same files as the main window saves. '-' writes\n"
         "the CSV or the SVG to the standard output.\n"
         "\n"
         "Each option takes the text of one field exactly as it would be typed, as the\n"
         "next argument or after '=' (--scale=-100, --xs=); absent fields keep their\n"
         "defaults. The decimal separator is '.'.\n"
         "\n"
         "  --xs T     south edge of the board, metres    (default 6260000)\n"
         "  --xn T     north edge of the board, metres    (default 6265000)\n"
         "  --yw T     west edge of the board, metres     (default 4550000)\n"
         "  --ye T     east edge of the board, metres     (default 4555000)\n"
         "  --xa T     left point X, metres               (default 6255000)\n"
         "  --ya T     left point Y, metres               (default 4540000)\n"
         "  --xb T     right point X, metres              (default 6254000)\n"
         "  --yb T     right point Y, metres              (default 4545000)\n"
         "  --scale T  map scale denominator              (default 10000)\n"
         "  --csv FILE the table: U;x_cm;y_cm, one row per grid point, UTF-8\n"
         "  --pdf FILE the grid at true scale, one map centimetre to one centimetre\n"
         "             of paper: one page of the board's size plus a margin\n"
         "  --svg FILE the same sheet as SVG\n"
         "  --help     show this text\n"
         "\n"
         "When the build fails, the lines built so far are printed (with a file\n"
         "option nothing is printed and no file is written), then the error message\n"
         "on stderr, and the exit status is 1. The files are written all or none: a\n"
         "file that cannot be written or a sheet that cannot be made leaves every\n"
         "file as it was, with the message on stderr and status 1. A standard output\n"
         "that cannot be written (a full disk) also gives a message and status 1. A\n"
         "bad option exits with status 2.\n";
}

}  // namespace goniogrid::cli
