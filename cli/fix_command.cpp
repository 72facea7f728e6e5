#include "cli/fix_command.h"

#include <getopt.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "cli/board.h"
#include "cli/output.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "plot/fix_report.h"
#include "plot/resection.h"

namespace goniogrid::cli {
namespace {

constexpr char kCommand[] = "goniogrid-cli fix";

// The angle options, besides the board's fields and third mark.
struct TAngleOption {
  const char* Name;
  plot::TFixField Field;
};
constexpr TAngleOption kAngleOptions[] = {{"alpha", plot::TFixField::Alpha},
                                          {"beta", plot::TFixField::Beta},
                                          {"sigma", plot::TFixField::Sigma}};

// getopt_long's codes: 'h', the angles from kAngleBase, the board options
// from kBoardBase.
constexpr int kAngleBase = 256;
constexpr int kBoardBase = 512;

int Refuse(const std::string& reason) {
  if (!reason.empty()) PrintDiagnostic("fix: " + reason);
  (void)std::fprintf(stderr, "Try '%s --help' for more information.\n", kCommand);
  return 2;
}

// The board of the fields at their scale, for the map centimetres; none when
// a field is not a number or the scale is not positive.
std::optional<plot::TMapFrame> BoardFrame(const road::TFieldTexts& fields) {
  using road::TField;
  const TField board[] = {TField::Xs, TField::Xn, TField::Yw, TField::Ye, TField::Scale};
  long double v[std::size(board)];
  for (size_t i = 0; i < std::size(board); ++i)
    if (!TryStrToFloat(fields[board[i]], v[i]) || !std::isfinite(v[i])) return std::nullopt;
  road::TRunRecord record;
  // As the build keeps them: the edges in single precision, the scale as read.
  record.Geometry.Xs = static_cast<float>(v[0]);
  record.Geometry.Xn = static_cast<float>(v[1]);
  record.Geometry.Yw = static_cast<float>(v[2]);
  record.Geometry.Ye = static_cast<float>(v[3]);
  record.ScaleDenominator = v[4];
  const plot::TMapFrame frame = plot::MapFrame(record);
  if (!frame.TrueScale || !std::isfinite(frame.Width) || !std::isfinite(frame.Height))
    return std::nullopt;
  return frame;
}

}  // namespace

std::string FixUsageText() {
  return "Usage: goniogrid-cli fix [OPTION]... --xc T --yc T --alpha ANGLE --beta ANGLE\n"
         "The position from two angles measured between three marks: A and B are\n"
         "the board's left and right points (--xa --ya --xb --yb, defaults as for a\n"
         "build), C is --xc --yc.\n"
         "\n"
         "  --alpha ANGLE    the angle between A and B\n"
         "  --beta ANGLE     the angle between B and C\n"
         "  --sigma ANGLE    the standard error of an angle (default 1')\n"
         "  --xs --xn --yw --ye --scale T\n"
         "                   the board, for the position in map centimetres\n"
         "  -h, --help       display this help and exit\n"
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
         "status 1; a wrong command line exits with status 2.\n";
}

int RunFix(int argc, char** argv) {
  std::vector<std::string> words(argv, argv + argc);
  if (words.empty()) words.emplace_back();
  words[0] = kCommand;
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);

  // The board options that a fix reads: the fields and the third mark.
  const std::vector<TBoardOption>& board = BoardOptions();
  std::vector<option> longs;
  for (size_t i = 0; i < board.size(); ++i) {
    if (board[i].Kind == TBoardOption::File) continue;
    longs.push_back({board[i].Name.c_str(), required_argument, nullptr,
                     kBoardBase + static_cast<int>(i)});
  }
  for (size_t i = 0; i < std::size(kAngleOptions); ++i)
    longs.push_back({kAngleOptions[i].Name, required_argument, nullptr,
                     kAngleBase + static_cast<int>(i)});
  longs.push_back({"help", no_argument, nullptr, 'h'});
  longs.push_back({nullptr, 0, nullptr, 0});

  TBoard fields;
  std::optional<std::u16string> angles[std::size(kAngleOptions)];
  const int count = static_cast<int>(words.size());
  optind = 0;
  opterr = 1;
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
      (void)SetBoardOption(board[static_cast<size_t>(code - kBoardBase)], optarg, fields);
    } else if (code >= kAngleBase) {
      angles[code - kAngleBase] = Utf8ToUtf16(optarg);
    } else {
      return Refuse(std::string());  // already told
    }
  }
  if (optind < count)
    return Refuse(std::string("unexpected argument '") + args[static_cast<size_t>(optind)] + "'");
  if (!fields.Xc || !fields.Yc) return Refuse("needs the third mark: --xc and --yc");
  if (!angles[0]) return Refuse("needs --alpha");
  if (!angles[1]) return Refuse("needs --beta");

  FormatSettings.DecimalSeparator = u'.';
  using road::TField;
  const plot::TFixTexts texts{fields.Fields[TField::Xa],
                              fields.Fields[TField::Ya],
                              fields.Fields[TField::Xb],
                              fields.Fields[TField::Yb],
                              *fields.Xc,
                              *fields.Yc,
                              *angles[0],
                              *angles[1],
                              angles[2] ? *angles[2] : std::u16string(plot::kDefaultSigma)};
  const plot::TFixNames names{u"--xa", u"--ya", u"--xb", u"--yb", u"--xc",
                              u"--yc", u"--alpha", u"--beta", u"--sigma"};
  TStdout out;
  try {
    const plot::TFixInput input = plot::ReadFixInput(texts, names);
    const plot::TFix fix = plot::Resect(input);
    const std::optional<plot::TMapFrame> frame = BoardFrame(fields.Fields);
    for (const std::u16string& line : plot::FixReport(input, fix, frame ? &*frame : nullptr)) {
      out.Put(line);
      out.Put('\n');
    }
    out.Finish();
  } catch (const plot::EFixInput& e) {
    PrintDiagnostic(Utf16ToUtf8(e.Message()));
    return 1;
  } catch (const plot::EFixRefused& e) {
    PrintDiagnostic(Utf16ToUtf8(e.Message()));
    return 1;
  } catch (const Exception& e) {
    ReportFailure(e);
    return 1;
  }
  return 0;
}

}  // namespace goniogrid::cli
