#include "survey/fix_report.h"

#include "numbers/utf.h"
#include "plot/fixed_text.h"
#include "survey/angle_text.h"
#include "survey/texts.h"
#include "x87/ext.h"

namespace goniogrid::survey {
namespace {

std::u16string Fixed(ext::Ext value, int decimals) {
  return Utf8ToUtf16(plot::FixedText(value, decimals));
}

}  // namespace

std::vector<std::u16string> FixReport(const TFixInput& input, const TFix& fix,
                                      const plot::TMapFrame* frame) {
  using std::u16string;
  std::vector<u16string> lines;
  lines.push_back(u16string(texts::kPosition) + Fixed(fix.P.X, 3) + u16string(texts::kMetreY) +
                  Fixed(fix.P.Y, 3) + u16string(texts::kMetre));
  if (frame && frame->TrueScale) {
    const plot::TMapPoint p = frame->ToMap(fix.P.X, fix.P.Y);
    u16string line = u16string(texts::kOnBoard) + Fixed(p.North, 2) + u16string(texts::kCmY) +
                     Fixed(p.East, 2) + u16string(texts::kCm);
    const bool on =
        p.North >= 0 && p.North <= frame->Height && p.East >= 0 && p.East <= frame->Width;
    if (!on) line += texts::kOffBoard;
    lines.push_back(line);
  }
  lines.push_back(u16string(texts::kCrossing) + Fixed(fix.Crossing, 1) + u'\u00B0');
  lines.push_back(u16string(texts::kEllipse) + DmsText(input.Sigma, 0) +
                  u16string(texts::kEllipseAxes) + Fixed(fix.Ellipse.Major, 2) +
                  u16string(texts::kTimes) + Fixed(fix.Ellipse.Minor, 2) +
                  u16string(texts::kEllipseBearing) + Fixed(fix.Ellipse.Bearing, 1) + u'\u00B0');
  if (fix.NearDanger) lines.push_back(u16string(texts::kDanger));
  return lines;
}

}  // namespace goniogrid::survey
