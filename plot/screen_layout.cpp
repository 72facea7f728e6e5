#include "plot/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace goniogrid::plot {

TScreenLayout ScreenLayout(const TMapFrame& frame, double view_width, double view_height,
                           const TTextMeasure& label, const TTextMeasure& small,
                           int legend_lines, const std::vector<TMapPoint>& marks, double zoom) {
  TScreenLayout screen;
  TLabelLayout& layout = screen.Layout;
  layout.Page = {0, 0, view_width, view_height};
  layout.LabelFont = &label;
  layout.SmallFont = &small;
  layout.MarginFont = &label;
  const double line = label.Height();
  layout.Gap = std::round(line / 3);
  layout.PointerLength = std::round(line * 1.5);
  layout.PointRadius = 2.5;
  layout.BoardLine = 1;
  screen.ArcLine = 1.2;
  layout.ThinLine = 1;
  screen.TickLength = 3;
  layout.MajorTickLength = 6;

  // Room for the edge labels and the tick texts, as wide at most as the
  // board's whole centimetres and a tenth, on the south and west; and for the
  // pointers with their names towards the marks off the board, which cross
  // the tick texts; above all the lines of the legend.
  const double w = std::fabs(static_cast<double>(frame.Width));
  const double h = std::fabs(static_cast<double>(frame.Height));
  // The whole centimetres written with six digits at most, as "%g" does.
  char digits[40];
  (void)std::snprintf(digits, sizeof digits, "%g", std::floor(std::min(h, 1e15)));
  const std::u16string widest = std::u16string(std::string_view(digits).size(), u'0') + u".5";
  const double south_ticks = TickReach(layout, small.Height());
  const double west_ticks = TickReach(layout, small.Advance(widest));
  double north = layout.Gap + line + layout.Gap;
  double east = north;
  double south = std::max(layout.Gap, south_ticks) + line + layout.Gap;
  double west = std::max(layout.Gap, west_ticks) + line + layout.Gap;
  for (const TMapPoint& p : marks) {
    const double dx = static_cast<double>(p.East) - w / 2;
    const double dy = h / 2 - static_cast<double>(p.North);  // downwards
    const double length = std::hypot(dx, dy);
    if (!(std::fabs(dx) > w / 2 || std::fabs(dy) > h / 2) || !std::isfinite(length)) continue;
    // The edge the pointer leaves by, from the board's centre.
    const double tx = dx != 0 ? w / 2 / std::fabs(dx) : INFINITY;
    const double ty = dy != 0 ? h / 2 / std::fabs(dy) : INFINITY;
    double reach = layout.PointerLength;
    if (ty <= tx && dy > 0) reach += south_ticks;
    if (tx <= ty && dx < 0) reach = std::max(reach, layout.PointerLength + west_ticks);
    const double across = layout.Gap + std::fabs(dx) / length * reach + line + layout.Gap;
    const double down = layout.Gap + std::fabs(dy) / length * reach + line + layout.Gap;
    if (dx < 0) west = std::max(west, across);
    if (dx > 0) east = std::max(east, across);
    if (dy > 0) south = std::max(south, down);
    if (dy < 0) north = std::max(north, down);
  }
  layout.LegendOrigin = TPoint{layout.Gap, layout.Gap};
  if (legend_lines > 0) north += layout.Gap + label.LineSpacing() * 1.2 * legend_lines;
  double room_w = std::max<double>(view_width - west - east, 1);
  double room_h = std::max<double>(view_height - north - south, 1);
  double k = std::min(w > 0 ? room_w / w : INFINITY, h > 0 ? room_h / h : INFINITY);
  if (!std::isfinite(k) || !(k > 0)) k = 1;
  screen.Fit = k;
  const double most = std::max(1.0, std::min(500 / k, 2e5 / std::max(1.0, std::max(w, h) * k)));
  screen.MostZoom = most;
  if (zoom != 1) {
    zoom = std::clamp(std::isfinite(zoom) ? zoom : 1, 0.1, most);
    k *= zoom;
    const double page_w = std::max(view_width, west + w * k + east);
    const double page_h = std::max(view_height, north + h * k + south);
    layout.Page = {0, 0, page_w, page_h};
    room_w = std::max<double>(page_w - west - east, 1);
    room_h = std::max<double>(page_h - north - south, 1);
  }
  screen.Zoom = zoom;
  layout.UnitsPerCm = k;
  const TPoint centre{west + room_w / 2, north + room_h / 2};
  layout.SouthWest = {centre.X - static_cast<double>(frame.Width) * k / 2,
                      centre.Y + static_cast<double>(frame.Height) * k / 2};
  // The major ticks' texts apart by a digit's width at least.
  layout.Ticks = ChooseTicks(
      k, 5,
      {frame.Width, frame.Height, &small, std::max(small.CharAdvance(u'0'), 2 * TextGap(layout))});
  return screen;
}

}  // namespace goniogrid::plot
