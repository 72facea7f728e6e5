#include "cli/fix_command.h"

#include <getopt.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "cli/board.h"
#include "cli/board_files.h"
#include "cli/fix_json.h"
#include "cli/log_command.h"
#include "cli/options.h"
#include "cli/option_errors.h"
#include "cli/output.h"
#include "formats/board_json.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/record_target.h"
#include "survey/fix_report.h"
#include "survey/resection.h"

namespace goniogrid::cli {
namespace {

// getopt_long names the program by argv[0] in its messages: so they read
// "goniogrid-cli: fix: unrecognized option '--bogus'", as the others here.
constexpr char kMessageHead[] = "goniogrid-cli: fix";
constexpr char kCommand[] = "goniogrid-cli fix";

// The options of a fix besides the fields and the third mark. A new one is a
// row here; `Angle` tells which angle it gives, `File` that it names the log,
// neither for --json.
struct TFixOption {
  const char* Name = nullptr;
  const char* Usage = nullptr;
  const char* Help = nullptr;
  std::optional<survey::TFixField> Angle;
  bool File = false;
};
const TFixOption kFixOptions[] = {
    {"alpha", "--alpha ANGLE", "the angle between A and B", survey::TFixField::Alpha},
    {"beta", "--beta ANGLE", "the angle between B and C", survey::TFixField::Beta},
    {"sigma", "--sigma ANGLE",
     "the standard error of an angle, above 0 and below 10°\n(default 1')",
     survey::TFixField::Sigma},
    {"json", "--json", "print the fix as one line of JSON", std::nullopt},
    {"log", "--log FILE",
     "a survey log, CSV or JSON Lines (- for the standard\ninput): one fix per row", std::nullopt,
     true},
};

// getopt_long's codes: 'h', the fix's own options from kFixBase, the board
// options from kBoardBase.
constexpr int kFixBase = 256;
constexpr int kBoardBase = 512;

int Refuse(const std::string& reason) {
  if (!reason.empty()) PrintDiagnostic("fix: " + reason);
  (void)std::fprintf(stderr, "Try '%s --help' for more information.\n", kCommand);
  return 2;
}

// The options of the board that a fix reads: the fields, the third mark, and
// the files the fix is drawn into with what they need (all but the table).
bool ReadByFix(const TBoardOption& option) {
  if (option.Kind == TBoardOption::File) return option.Name != "csv";
  return true;
}

std::string OptionName(const TBoardOption& option) {
  return "--" + option.Name;
}

}  // namespace

std::string FixOptionLines() {
  std::string text;
  for (const TFixOption& option : kFixOptions) text += HelpLine(option.Usage, option.Help);
  return text;
}

std::string FixUsageText() {
  return "Usage: goniogrid-cli fix [OPTION]... --xc T --yc T --alpha ANGLE --beta ANGLE\n"
         "  or:  goniogrid-cli fix [OPTION]... --log FILE\n"
         "The position from two angles measured between three marks: A and B are\n"
         "the board's left and right points (--xa --ya --xb --yb, defaults as for a\n"
         "build), C is --xc --yc.\n"
         "\n" +
         FixOptionLines() +
         "  --xa --ya --xb --yb --xc --yc T\n"
         "                   the marks A, B and C, metres\n"
         "  --xs --xn --yw --ye --scale T\n"
         "                   the board, for the position in map centimetres\n"
         "  --pdf --svg --dxf --geojson --kml FILE\n"
         "                   the grids A-B and B-C with the fix drawn on them\n"
         "  --crs --crs-operation --paper --orientation --overlap --margin --force\n"
         "                   as for a build (see goniogrid-cli --help)\n" +
         HelpLine("-h, --help", "display this help and exit") +
         "\n"
         "Seen from the position the marks stand from right to left A, B, C: the\n"
         "observer is on the side of each pair where its grid is drawn. An angle is\n"
         "in degrees (32.5) or in degrees, minutes and seconds (\"32°15.5'\",\n"
         "\"32 15 30\"), above 0° and below 180°.\n"
         "\n"
         "Prints the position in metres and in map centimetres on the board, the\n"
         "angle at which the two position circles cross and the standard error\n"
         "ellipse, and, when they cross under 10°, the warning that the position\n"
         "is near the danger circle (the circle through A, B and C). A field that is\n"
         "not a number or not an angle, an angle out of range, marks that coincide\n"
         "or lie on one line, and a position on or next to the danger circle\n"
         "(circles crossing under 1°) print the message on stderr and exit with\n"
         "status 1; a wrong command line exits with status 2.\n"
         "\n"
         "With --json the fix is one line of JSON: the position \"x\", \"y\" in metres,\n"
         "\"x_cm\", \"y_cm\" and \"on_board\" on the board (when its fields are numbers\n"
         "and its scale is positive), \"crossing\" in degrees, the ellipse's \"major\"\n"
         "and \"minor\" semi-axes in metres and its \"bearing\" in degrees,\n"
         "\"near_danger\", and \"report\", the lines printed without --json; or\n"
         "{\"error\":\"...\"} with status 1, nothing on stderr. Both start with\n"
         "\"format\", the version of their members (1); their JSON Schema is\n"
         "/usr/share/goniogrid/schema/fix.schema.json.\n"
         "\n"
         "With file options the grids of A-B and of B-C are built on the board and\n"
         "written as a build with --xc --yc writes them, with the fix over them: on\n"
         "the sheets P, its error ellipse (enlarged, as the note under the legend\n"
         "says, when it would be too small to see), the two position circles and\n"
         "the danger circle; in the DXF the layer FIX; in the GeoJSON and the KML a\n"
         "point feature \"P\" with the values and the lines of the report. The\n"
         "report is printed as without them. A fix refused writes no file.\n"
         "\n"
         "With --log FILE (- for the standard input) each row of a survey log is a\n"
         "fix: CSV in UTF-8 whose header names the columns id, alpha, beta and\n"
         "optionally depth (metres) and the row's own marks xa ya xb yb xc yc\n"
         "(a mark both of its columns or neither; empty cells take the options'\n"
         "marks), separated by the one of ';', ',' or a tab the header holds; or\n"
         "JSON Lines, one object with those keys per line (strings or numbers). How\n"
         "the log was read is told on stderr. Each row is answered in order, as a\n"
         "CSV row after the header\n"
         "id;X;Y;x_cm;y_cm;crossing;major;minor;bearing;near_danger;depth;error\n"
         "each number the text of the JSON's, or with --json as one JSON object\n"
         "with the members of a fix, \"id\" after \"format\" and \"depth\" before\n"
         "\"report\"; a row that gives no fix has its message, \"строка N: ...\" (N\n"
         "its line in the file), in \"error\". Status 1 when a row gave no fix.\n"
         "--log takes no --alpha or --beta and writes no files yet.\n";
}

int RunFix(int argc, char** argv) {
  std::vector<std::string> words(argv, argv + argc);
  if (words.empty()) words.emplace_back();
  words[0] = kMessageHead;
  std::vector<char*> args;
  args.reserve(words.size() + 1);
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);

  const std::vector<TBoardOption>& board = BoardOptions();
  std::vector<option> longs;
  for (size_t i = 0; i < board.size(); ++i) {
    if (!ReadByFix(board[i])) continue;
    longs.push_back({board[i].Name.c_str(), board[i].Flag ? no_argument : required_argument,
                     nullptr, kBoardBase + static_cast<int>(i)});
  }
  for (size_t i = 0; i < std::size(kFixOptions); ++i)
    longs.push_back({kFixOptions[i].Name,
                     kFixOptions[i].Angle || kFixOptions[i].File ? required_argument : no_argument,
                     nullptr, kFixBase + static_cast<int>(i)});
  longs.push_back({"help", no_argument, nullptr, 'h'});
  longs.push_back({nullptr, 0, nullptr, 0});

  TBoard fields;
  std::optional<std::u16string> angles[survey::kFixFieldCount];
  bool json = false;
  std::optional<std::string> log;
  const int count = static_cast<int>(words.size());
  optind = 0;  // a fresh scan
  // getopt_long tells what is wrong with an option, where it words it as
  // glibc does; else TellWrongOption.
  opterr = kGetoptTellsWrongOptions ? 1 : 0;
  int code;
  while ((code = getopt_long(count, args.data(), "h", longs.data(), nullptr)) != -1) {
    if (code == 'h') {
      TStdout out;
      try {
        out.Put(FixUsageText().c_str());
        out.Finish();
      } catch (const Exception& e) {
        ReportFailure(e);
        return 1;
      }
      return 0;
    }
    if (code >= kBoardBase) {
      const TBoardOption& option = board[static_cast<size_t>(code - kBoardBase)];
      const std::string reason = SetBoardOption(option, option.Flag ? "yes" : optarg, fields);
      if (!reason.empty()) return Refuse("option '" + OptionName(option) + "' " + reason);
      continue;
    }
    const auto i = static_cast<size_t>(code - kFixBase);
    if (code < kFixBase || i >= std::size(kFixOptions)) {  // '?'
      TellWrongOption(args.data(), optind, optopt, "h", longs.data());
      return Refuse(std::string());
    }
    if (kFixOptions[i].Angle) {
      angles[survey::Index(*kFixOptions[i].Angle)] = Utf8ToUtf16(optarg);
    } else if (kFixOptions[i].File) {
      log = optarg;
    } else {
      json = true;
    }
  }
  if (optind < count)
    return Refuse(std::string("unexpected argument '") + args[static_cast<size_t>(optind)] + "'");
  // A log's rows give the angles, and may give the marks.
  if (log && (angles[survey::Index(survey::TFixField::Alpha)] ||
              angles[survey::Index(survey::TFixField::Beta)]))
    return Refuse("--log takes the angles from the log, not from --alpha and --beta");
  if (!log) {
    if (!fields.Xc || !fields.Yc) return Refuse("needs the third mark: --xc and --yc");
    if (!angles[survey::Index(survey::TFixField::Alpha)]) return Refuse("needs --alpha");
    if (!angles[survey::Index(survey::TFixField::Beta)]) return Refuse("needs --beta");
  }
  // The standard output carries the report: no file goes there.
  if (std::string reason = CheckBoardOptions(fields, true, OptionName); !reason.empty()) {
    // Without --json the standard output carries the report's lines.
    const std::string json_word = "the JSON";
    if (const size_t at = reason.find(json_word); !json && at != std::string::npos)
      reason.replace(at, json_word.size(), "the report");
    return Refuse(reason);
  }
  if (log) {
    if (WritesFiles(fields)) return Refuse("--log writes no files yet, only the answers");
    return RunFixLog(*log, fields, angles[survey::Index(survey::TFixField::Sigma)], json);
  }
  if (const std::string missing = UnavailableFile(fields, OptionName); !missing.empty()) {
    PrintDiagnostic("fix: " + missing);
    return 1;
  }

  FormatSettings.DecimalSeparator = u'.';
  using road::TField;
  const auto& sigma = angles[survey::Index(survey::TFixField::Sigma)];
  const survey::TFixTexts texts{fields.Fields[TField::Xa],
                                fields.Fields[TField::Ya],
                                fields.Fields[TField::Xb],
                                fields.Fields[TField::Yb],
                                *fields.Xc,
                                *fields.Yc,
                                *angles[survey::Index(survey::TFixField::Alpha)],
                                *angles[survey::Index(survey::TFixField::Beta)],
                                sigma ? *sigma : std::u16string(survey::kDefaultSigma)};
  const survey::TFixNames names{u"--xa", u"--ya",    u"--xb",   u"--yb",   u"--xc",
                                u"--yc", u"--alpha", u"--beta", u"--sigma"};
  TStdout out;
  // A fix refused or not made: the message on stderr, or as JSON.
  const auto refused = [&](const std::u16string& message) {
    if (!json) {
      PrintDiagnostic(Utf16ToUtf8(message));
      return 1;
    }
    out.Put(ErrorJson(message).c_str());
    out.Finish();
    return 1;
  };
  try {
    try {
      const survey::TFixInput input = survey::ReadFixInput(texts, names);
      const survey::TFix fix = survey::Resect(input);
      const std::optional<plot::TMapFrame> frame = BoardFrame(fields.Fields);
      const std::vector<std::u16string> report =
          survey::FixReport(input, fix, frame ? &*frame : nullptr);
      if (WritesFiles(fields)) {
        fields.Fix = survey::TFixShown{input, fix};
        road::TRecordTarget target;
        road::RunBuild(fields.Fields, target);
        WriteBoardFiles(fields, target.Record);
      }
      if (json) {
        out.Put(FixJson(fix, frame, report).c_str());
      } else {
        for (const std::u16string& line : report) {
          out.Put(line);
          out.Put('\n');
        }
      }
      out.Finish();
    } catch (const survey::EFixInput& e) {
      return refused(e.Message());
    } catch (const survey::EFixRefused& e) {
      return refused(e.Message());
    }
  } catch (const Exception& e) {
    ReportFailure(e);
    return 1;
  }
  return 0;
}

}  // namespace goniogrid::cli
