#include "cli/options.h"

#include <algorithm>
#include <string_view>

#include "numbers/utf.h"

namespace goniogrid::cli {
namespace {

// The field whose option is `name` ("--xs"), or nullptr.
const road::TFieldInfo* FindOption(std::string_view name) {
  if (name.substr(0, 2) != "--") return nullptr;
  for (const road::TFieldInfo& info : road::kFields)
    if (info.Option == name.substr(2)) return &info;
  return nullptr;
}

constexpr const char* kUsageHead =
    "Usage: goniogrid-cli [--xs T] [--xn T] [--yw T] [--ye T] [--xa T] [--ya T]\n"
    "                     [--xb T] [--yb T] [--scale T]\n"
    "                     [--xc T --yc T] [--csv FILE] [--pdf FILE] [--svg FILE]\n"
    "       goniogrid-cli fix [field options] --xc T --yc T --alpha ANGLE\n"
    "                     --beta ANGLE [--sigma ANGLE]\n"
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
    "\n";

constexpr const char* kUsageTail =
    "  --xc T     a third mark C, X, metres: with --yc the family B-C (from B to\n"
    "  --yc T     C, same board and scale) is printed after A-B and drawn on the\n"
    "             sheets beside it, in its own colour with a legend of both\n"
    "  --csv FILE the table: U;x_cm;y_cm, one row per grid point, UTF-8 (A-B)\n"
    "  --pdf FILE the grid at true scale, one map centimetre to one centimetre\n"
    "             of paper: one page of the board's size plus a margin\n"
    "  --svg FILE the same sheet as SVG\n"
    "  --help     show this text\n"
    "\n"
    "When the build fails, the lines built so far are printed (with a file\n"
    "option nothing is printed and no file is written), then the error message\n"
    "on stderr, and the exit status is 1. A file that cannot be written is left\n"
    "as it was, with the message on stderr and status 1. A bad option exits\n"
    "with status 2.\n"
    "\n"
    "goniogrid-cli fix: the position from two angles. Marks A and B are the\n"
    "base points (--xa --ya --xb --yb, defaults as above), C is --xc --yc. Seen\n"
    "from the position the marks stand from right to left A, B, C (the side of\n"
    "each pair where its grid is drawn); --alpha is the angle between A and B,\n"
    "--beta between B and C, each in degrees (32.5) or degrees, minutes and\n"
    "seconds (\"32°15.5'\", \"32 15 30\"); --sigma the standard error of an angle\n"
    "(default 1'). Prints the position in metres and in map centimetres on the\n"
    "board (--xs --xn --yw --ye --scale), the angle at which the two position\n"
    "circles cross and the error ellipse, and the warning when the position is\n"
    "near the circle through A, B and C. Bad input, or a position on that\n"
    "circle (circles crossing under 1°), prints the message on stderr and exits\n"
    "with status 1.\n";

std::optional<std::u16string>* ThirdMarkOption(std::string_view name, TOptions& options) {
  if (name == "--xc") return &options.Xc;
  if (name == "--yc") return &options.Yc;
  return nullptr;
}

std::string* FileOption(std::string_view name, TOptions& options) {
  if (name == "--csv") return &options.CsvPath;
  if (name == "--pdf") return &options.PdfPath;
  if (name == "--svg") return &options.SvgPath;
  return nullptr;
}

// "  --xs T     south edge of the board, metres    (default 6260000)"
std::string FieldHelpLine(const road::TFieldInfo& info) {
  std::string name = std::string(info.Option) + " T";
  std::string meaning(info.Meaning);
  if (!info.Unit.empty()) meaning += ", " + std::string(info.Unit);
  name.resize(std::max<size_t>(name.size() + 2, 9), ' ');
  meaning.resize(std::max<size_t>(meaning.size() + 1, 35), ' ');
  return "  --" + name + meaning + "(default " + Utf16ToUtf8(info.Default) + ")\n";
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
    const road::TFieldInfo* option = FindOption(name);
    std::string* file = FileOption(name, options);
    std::optional<std::u16string>* third = ThirdMarkOption(name, options);
    if (!option && !file && !third) {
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
    if (third) {
      *third = Utf8ToUtf16(value);
      continue;
    }
    if (value.empty()) {
      error = "option " + std::string(name) + " needs a file name";
      return false;
    }
    *file = value;
  }
  if (options.Xc.has_value() != options.Yc.has_value()) {
    error = "--xc and --yc go together";
    return false;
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

std::string UsageText() {
  std::string fields;
  for (const road::TFieldInfo& info : road::kFields) fields += FieldHelpLine(info);
  return kUsageHead + fields + kUsageTail;
}

}  // namespace goniogrid::cli
