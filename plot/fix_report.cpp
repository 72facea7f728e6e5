#include "plot/fix_report.h"

#include "plot/angle_text.h"
#include "plot/texts.h"

namespace goniogrid::plot {

std::vector<std::u16string> FixReport(const TFixInput& input, const TFix& fix,
                                      const TMapFrame* frame) {
  using std::u16string;
  std::vector<u16string> lines;
  lines.push_back(u16string(texts::kPosition) + FixedText(fix.P.X, 3) + u16string(texts::kMetreY) +
                  FixedText(fix.P.Y, 3) + u16string(texts::kMetre));
  if (frame && frame->TrueScale) {
    const TMapPoint p = frame->ToMap(fix.P.X, fix.P.Y);
    u16string line = u16string(texts::kOnBoard) + FixedText(p.North, 2) + u16string(texts::kCmY) +
                     FixedText(p.East, 2) + u16string(texts::kCm);
    const bool on = p.North >= 0 && p.North <= frame->Height && p.East >= 0 &&
                    p.East <= frame->Width;
    if (!on) line += texts::kOffBoard;
    lines.push_back(line);
  }
  lines.push_back(u16string(texts::kCrossing) + FixedText(fix.Crossing, 1) + u'\u00B0');
  lines.push_back(u16string(texts::kEllipse) + DmsText(input.Sigma, 0) +
                  u16string(texts::kEllipseAxes) + FixedText(fix.Ellipse.Major, 2) +
                  u16string(texts::kTimes) + FixedText(fix.Ellipse.Minor, 2) +
                  u16string(texts::kEllipseBearing) + FixedText(fix.Ellipse.Bearing, 1) +
                  u'\u00B0');
  if (fix.NearDanger) lines.push_back(u16string(texts::kDanger));
  return lines;
}

}  // namespace goniogrid::plot
