#include "cli/fix_command.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/options.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "plot/fix_report.h"
#include "plot/resection.h"

namespace goniogrid::cli {
namespace {

void Write(std::FILE* out, const std::u16string& text) {
  const std::string utf8 = Utf16ToUtf8(text);
  (void)std::fwrite(utf8.data(), 1, utf8.size(), out);
  (void)std::fputc('\n', out);
}

int BadOption(const std::string& reason) {
  (void)std::fprintf(stderr, "goniogrid-cli fix: %s\n\n%s", reason.c_str(), UsageText().c_str());
  return 2;
}

// The board of the fields at their scale, for the map centimetres; none when
// a field is not a number or the scale is not positive.
std::optional<plot::TMapFrame> BoardFrame(const road::TFieldTexts& fields) {
  using road::TField;
  long double v[5];
  const TField board[] = {TField::Xs, TField::Xn, TField::Yw, TField::Ye, TField::Scale};
  for (int i = 0; i < 5; ++i)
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

int RunFix(const std::vector<std::string>& args) {
  // The angle options here; the rest (fields, --xc, --yc) as for a build.
  std::optional<std::u16string> angles[3];
  constexpr std::string_view kAngleOptions[] = {"--alpha", "--beta", "--sigma"};
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    int which = -1;
    for (int k = 0; k < 3; ++k)
      if (name == kAngleOptions[k]) which = k;
    if (which < 0) {
      rest.push_back(args[i]);
      continue;
    }
    if (eq != std::string_view::npos) {
      angles[which] = Utf8ToUtf16(arg.substr(eq + 1));
    } else if (i + 1 < args.size()) {
      angles[which] = Utf8ToUtf16(args[++i]);
    } else {
      return BadOption("option " + std::string(name) + " needs a value");
    }
  }
  TOptions options;
  std::string error;
  if (!ParseOptions(rest, options, error)) return BadOption(error);
  if (options.Help) {
    (void)std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.WritesFiles()) return BadOption("fix writes no files");
  if (!options.Xc) return BadOption("fix needs the third mark: --xc and --yc");
  if (!angles[0]) return BadOption("fix needs --alpha");
  if (!angles[1]) return BadOption("fix needs --beta");

  FormatSettings.DecimalSeparator = u'.';
  using road::TField;
  const plot::TFixTexts texts{options.Fields[TField::Xa],
                              options.Fields[TField::Ya],
                              options.Fields[TField::Xb],
                              options.Fields[TField::Yb],
                              *options.Xc,
                              *options.Yc,
                              *angles[0],
                              *angles[1],
                              angles[2] ? *angles[2] : std::u16string(plot::kDefaultSigma)};
  const plot::TFixNames names{u"--xa", u"--ya", u"--xb", u"--yb", u"--xc",
                              u"--yc", u"--alpha", u"--beta", u"--sigma"};
  try {
    const plot::TFixInput input = plot::ReadFixInput(texts, names);
    const plot::TFix fix = plot::Resect(input);
    const std::optional<plot::TMapFrame> frame = BoardFrame(options.Fields);
    for (const std::u16string& line : plot::FixReport(input, fix, frame ? &*frame : nullptr))
      Write(stdout, line);
  } catch (const Exception& e) {
    Write(stderr, e.Message());
    return 1;
  }
  return 0;
}

}  // namespace goniogrid::cli
