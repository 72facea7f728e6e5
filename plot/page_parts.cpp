#include "plot/page_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "plot/decimals.h"

namespace goniogrid::plot {
namespace {

constexpr int kCellsPerSide = 64;

int Clamp(double v, int last) {
  if (!(v > 0)) return 0;  // NaN too
  return v >= last ? last : static_cast<int>(v);
}

// Whether two normalised boxes share a point, edges included.
bool Touch(const TBox& a, const TBox& b) {
  return a.Left() <= b.Right() && b.Left() <= a.Right() && a.Top() <= b.Bottom() &&
         b.Top() <= a.Bottom();
}

// The box around a span of a circle, in map coordinates (X east, Y north):
// its ends and the circle's extremes the span passes.
TBox SpanBox(const TCircle& circle, const TArcSpan& span) {
  const TMapPoint p0 = PointAt(circle, span.Start);
  const TMapPoint p1 = PointAt(circle, span.Start + span.Sweep);
  double west = std::min(static_cast<double>(p0.East), static_cast<double>(p1.East));
  double east = std::max(static_cast<double>(p0.East), static_cast<double>(p1.East));
  double south = std::min(static_cast<double>(p0.North), static_cast<double>(p1.North));
  double north = std::max(static_cast<double>(p0.North), static_cast<double>(p1.North));
  const double cE = static_cast<double>(circle.Centre.East);
  const double cN = static_cast<double>(circle.Centre.North);
  const double r = static_cast<double>(circle.Radius);
  if (SpanHolds(span, 0, 0)) east = cE + r;
  if (SpanHolds(span, kPi / 2, 0)) north = cN + r;
  if (SpanHolds(span, kPi, 0)) west = cE - r;
  if (SpanHolds(span, 3 * kPi / 2, 0)) south = cN - r;
  // Room for the rounding of the ends' cosines and sines.
  const double pad = 1e-9 * std::max(1.0, r);
  return {west - pad, south - pad, east - west + 2 * pad, north - south + 2 * pad};
}

}  // namespace

TWindowIndex::TWindowIndex(std::vector<TBox> windows)
    : windows_(std::move(windows)), cells_(static_cast<size_t>(kCellsPerSide * kCellsPerSide)) {
  bool first = true;
  double left = 0, top = 0, right = 0, bottom = 0;
  for (TBox& w : windows_) {
    w = w.Normalised();
    if (!w.Valid()) continue;
    left = first ? w.Left() : std::min(left, w.Left());
    top = first ? w.Top() : std::min(top, w.Top());
    right = first ? w.Right() : std::max(right, w.Right());
    bottom = first ? w.Bottom() : std::max(bottom, w.Bottom());
    first = false;
  }
  area_ = {left, top, right - left, bottom - top};
  for (size_t i = 0; i < windows_.size(); ++i) {
    if (!windows_[i].Valid()) continue;
    const TCells c = CellsOf(windows_[i]);
    for (int row = c.Top; row <= c.Bottom; ++row)
      for (int column = c.Left; column <= c.Right; ++column)
        cells_[static_cast<size_t>(row) * kCellsPerSide + static_cast<size_t>(column)].push_back(i);
  }
}

TWindowIndex::TCells TWindowIndex::CellsOf(const TBox& box) const {
  const double w = std::max(area_.Width(), 1e-9) / kCellsPerSide;
  const double h = std::max(area_.Height(), 1e-9) / kCellsPerSide;
  return {Clamp((box.Left() - area_.Left()) / w, kCellsPerSide - 1),
          Clamp((box.Top() - area_.Top()) / h, kCellsPerSide - 1),
          Clamp((box.Right() - area_.Left()) / w, kCellsPerSide - 1),
          Clamp((box.Bottom() - area_.Top()) / h, kCellsPerSide - 1)};
}

std::vector<std::size_t> TWindowIndex::Meeting(const TBox& box) const {
  std::vector<std::size_t> found;
  const TBox b = box.Normalised();
  // NaN or nothing: no window.
  if (!(b.Width() >= 0 && b.Height() >= 0)) return found;
  const TCells c = CellsOf(b);
  for (int row = c.Top; row <= c.Bottom; ++row)
    for (int column = c.Left; column <= c.Right; ++column)
      for (const std::size_t i :
           cells_[static_cast<size_t>(row) * kCellsPerSide + static_cast<size_t>(column)])
        if (Touch(windows_[i], b)) found.push_back(i);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<std::vector<TCurvePiece>> PiecesByWindow(const std::vector<TDrawnCurve>& curves,
                                                     const std::vector<TBox>& windows) {
  std::vector<std::vector<TCurvePiece>> pieces(windows.size());
  const TWindowIndex index(windows);
  for (size_t c = 0; c < curves.size(); ++c) {
    const TDrawnCurve& curve = curves[c];
    for (const TArcSpan& span : curve.Spans) {
      if (!(span.Sweep > 0)) continue;
      for (const std::size_t w : index.Meeting(SpanBox(curve.Circle, span))) {
        const TBox box = windows[w].Normalised();
        const TMapPoint lo{box.Left(), box.Top()};
        const TMapPoint hi{box.Right(), box.Bottom()};
        for (const TArcSpan& piece : SpansInBox(curve.Circle, {span}, lo, hi))
          pieces[w].push_back({c, piece});
      }
    }
  }
  return pieces;
}

std::vector<std::vector<std::size_t>> BoxesByWindow(const std::vector<TBox>& boxes,
                                                    const std::vector<TBox>& windows) {
  std::vector<std::vector<std::size_t>> found(windows.size());
  const TWindowIndex index(windows);
  for (size_t i = 0; i < boxes.size(); ++i)
    for (const std::size_t w : index.Meeting(boxes[i])) found[w].push_back(i);
  return found;
}

std::vector<std::size_t> ThinnedPoints(const std::vector<TPoint>& points, double spacing) {
  std::vector<std::size_t> kept;
  if (!(spacing > 0)) {
    for (size_t i = 0; i < points.size(); ++i) kept.push_back(i);
    return kept;
  }
  // Kept points by square cells of the spacing's side: a point closer than
  // the spacing to a kept one lies in its cell or a neighbouring one.
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;
  const auto key = [](std::int64_t column, std::int64_t row) { return column * 4194301 + row; };
  for (size_t i = 0; i < points.size(); ++i) {
    const TPoint& p = points[i];
    if (!(std::isfinite(p.X) && std::isfinite(p.Y))) continue;
    const auto column = static_cast<std::int64_t>(std::floor(p.X / spacing));
    const auto row = static_cast<std::int64_t>(std::floor(p.Y / spacing));
    bool near = false;
    for (std::int64_t dc = -1; dc <= 1 && !near; ++dc) {
      for (std::int64_t dr = -1; dr <= 1 && !near; ++dr) {
        const auto it = cells.find(key(column + dc, row + dr));
        if (it == cells.end()) continue;
        for (const std::size_t k : it->second) {
          if (std::hypot(points[k].X - p.X, points[k].Y - p.Y) < spacing) {
            near = true;
            break;
          }
        }
      }
    }
    if (near) continue;
    kept.push_back(i);
    cells[key(column, row)].push_back(i);
  }
  return kept;
}

}  // namespace goniogrid::plot
