// What each page of a cut sheet shows, found once for all the pages: the
// pieces of the curves inside each page's window, and the points and labels
// that reach into it. A page then draws its own part only, instead of every
// curve whole and every point tested again.
#pragma once

#include <cstddef>
#include <vector>

#include "plot/arc.h"
#include "plot/box.h"
#include "plot/labels.h"

namespace goniogrid::plot {

// The windows that boxes meet, found through a coarse grid over the windows,
// so that looking up a box costs about the same however many windows there
// are. Boxes and windows are in one system of coordinates, of any
// orientation; a window of no width or height meets nothing.
class TWindowIndex {
 public:
  explicit TWindowIndex(std::vector<TBox> windows);

  // The windows the box meets (edges included), each once, in ascending order.
  std::vector<std::size_t> Meeting(const TBox& box) const;
  std::size_t Size() const { return windows_.size(); }

 private:
  struct TCells {
    int Left, Top, Right, Bottom;
  };
  TCells CellsOf(const TBox& box) const;

  std::vector<TBox> windows_;
  TBox area_;
  std::vector<std::vector<std::size_t>> cells_;
};

// A piece of a curve: the curve's place in its list and the span drawn.
struct TCurvePiece {
  std::size_t Curve = 0;
  TArcSpan Span;
};

// For each window (a map box: X east, Y north, W and H positive), the pieces
// of the curves' spans inside it, in the order of the curves and their spans.
std::vector<std::vector<TCurvePiece>> PiecesByWindow(const std::vector<TDrawnCurve>& curves,
                                                     const std::vector<TBox>& windows);

// For each window, the indices of the boxes that meet it, in ascending order.
std::vector<std::vector<std::size_t>> BoxesByWindow(const std::vector<TBox>& boxes,
                                                    const std::vector<TBox>& windows);

// The indices of the points kept, in order, when each is kept unless it lies
// closer than `spacing` to one kept before it: no two kept lie closer, and
// each one dropped lies within `spacing` of one kept. What a reduced picture
// needs of a dense family, whose rings there fall on each other. A point
// that is not finite is dropped; a spacing not above 0 keeps them all.
std::vector<std::size_t> ThinnedPoints(const std::vector<TPoint>& points, double spacing);

}  // namespace goniogrid::plot
