// The picture of a completed run: the board with its edge coordinates and
// light map-centimetre ticks, the curves as arcs labelled with their angles,
// the grid points, and the base points (or pointers towards them); over it an
// earlier family on the same board and a fix (picture/overlay.h). One
// painting for the screen, the PDF and the SVG; only the layout differs.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <optional>
#include <vector>

#include "plot/map_frame.h"
#include "plot/page_parts.h"
#include "plot/ticks.h"
#include "road/run_record.h"

class QPainter;
class QPaintDevice;

namespace goniogrid::survey {
struct TFixInput;
struct TFix;
}  // namespace goniogrid::survey

namespace goniogrid::picture {

// Where and how large everything is drawn, in device units.
struct TPictureLayout {
  qreal UnitsPerCm = 1;  // device units of one map centimetre
  QPointF SouthWest;     // the board's south-west corner on the device
  QRectF Page;           // the whole drawing area
  QFont LabelFont;       // edge coordinates, angles of the curves, A and B
  QFont SmallFont;       // tick labels
  QFont MarginFont;      // the margin text of a sheet
  qreal BoardLine = 1;
  qreal ArcLine = 1;
  qreal ThinLine = 1;  // ticks, point rings
  qreal PointRadius = 2;
  qreal TickLength = 3;
  qreal MajorTickLength = 6;
  plot::TTickPlan Ticks;
  qreal Gap = 4;             // between the board and its edge labels
  qreal PointerLength = 12;  // of the arrow towards a base point off the picture
  bool MarginText = false;   // scale, base points and angles under the board
  // Where the legend of two families starts on a screen (its first line's
  // top left); a sheet has it in the margin text, a reduced picture none.
  std::optional<QPointF> LegendOrigin;
  // A screen's: how many times as large as fitted the board is drawn, and
  // the most it may be (plot/screen_layout.h).
  qreal Zoom = 1;
  qreal MostZoom = 1;

  QPointF ToDevice(const plot::TMapPoint& p) const {
    return {SouthWest.x() + static_cast<qreal>(p.East) * UnitsPerCm,
            SouthWest.y() - static_cast<qreal>(p.North) * UnitsPerCm};
  }
};

// What the picture shows over its run.
struct TPictureOverlay {
  // An earlier run on the same board (plot::SameBoard): its family of curves,
  // its points and its angles in a colour of their own, and a legend naming
  // the base pairs of both families.
  const road::TRunRecord* Earlier = nullptr;
  // The marks of a fix: the danger circle through them, and, with `Fix`, the
  // position, its two position circles and its error ellipse.
  const survey::TFixInput* FixMarks = nullptr;
  const survey::TFix* Fix = nullptr;
};

// The board fitted into a window of the given size, with room around it for
// the edge labels and the pointers (towards the base points and `marks` off
// the board), and above it for `legend_lines` lines of a legend; `font` is the
// window's. With a zoom other than 1 the board is drawn that many times as
// large (within plot::ScreenLayout's limits) on a page as large as it then
// needs, at least the window.
TPictureLayout ScreenLayout(const plot::TMapFrame& frame, const QSizeF& size, const QFont& font,
                            const QPaintDevice* device, int legend_lines = 0,
                            const std::vector<plot::TMapPoint>& marks = {}, qreal zoom = 1);

void PaintGridPicture(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                      const TPictureOverlay& overlay = {});

struct TPicturePlan;

// How much of a curve that meets the visible part is drawn: the whole of
// it (the pages of a tiled sheet, each the same curves), or only its pieces
// in the visible part (a zoomed screen, where a curve can be many times as
// long as the view).
enum class TCurveCut { Whole, ToVisible };

// The picture as planned (picture/labels.h); only what meets `visible` is
// drawn, everything when it is a null rectangle.
void PaintPlannedPicture(QPainter& painter, const road::TRunRecord& run,
                         const TPictureLayout& layout, const TPicturePlan& plan,
                         const QRectF& visible, TCurveCut cut = TCurveCut::Whole);

// What one page of a cut sheet draws of a planned picture: the pieces of
// the curves in its window and the points and labels that reach into it,
// found for all the pages at once (PageParts). The points are counted
// through the run's curves in order, the labels are the plan's.
struct TPagePart {
  std::vector<plot::TCurvePiece> Curves;
  std::vector<plot::TCurvePiece> EarlierCurves;
  std::vector<std::size_t> Points;
  std::vector<std::size_t> EarlierPoints;
  std::vector<std::size_t> Labels;
};

// The parts of the pages whose windows on the picture's device are
// `windows`; a curve is cut a little beyond its window, so that its cut
// ends fall outside the page's clip.
std::vector<TPagePart> PageParts(const road::TRunRecord& run, const TPictureLayout& layout,
                                 const TPicturePlan& plan, const std::vector<QRectF>& windows);

// One page's part of the picture, for a painter clipped to its window: the
// board, its ticks, the base marks and the fix as PaintPlannedPicture draws
// them, the curves, points and labels of `part` only.
void PaintPagePart(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                   const TPicturePlan& plan, const QRectF& window, const TPagePart& part);

// The whole picture reduced, with the points thinned (plot::ThinnedPoints):
// a ring is left out whose centre lies within `spacing` device units of one
// drawn, which at a small scale, where the rings cover each other, shows the
// curves and where their points lie without every point.
void PaintThinnedPicture(QPainter& painter, const road::TRunRecord& run,
                         const TPictureLayout& layout, const TPicturePlan& plan, qreal spacing);

}  // namespace goniogrid::picture
