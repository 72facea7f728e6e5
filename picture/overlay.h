// What the grid picture draws over its own run: a second family of curves
// with the legend of both, and a fix with its error ellipse and the danger
// circle.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "picture/grid_picture.h"
#include "plot/arc.h"
#include "plot/map_frame.h"
#include "road/run_record.h"

class QFont;
class QPainter;
class QPaintDevice;

namespace goniogrid::picture {

// One family as the legend names it.
struct TLegendEntry {
  const road::TRunRecord* Run = nullptr;
  char16_t Left = u'A';
  char16_t Right = u'B';
  // The earlier run's family, drawn in kSecondArcColor; the last run's in
  // kArcColor.
  bool Earlier = false;
};

// The last run and an earlier one on the same board, in the order the legend
// lists them (a chain reads A–B, then B–C).
std::vector<TLegendEntry> LegendEntries(const road::TRunRecord& last,
                                        const road::TRunRecord& earlier);

// "A–B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000); кривые от 23° до 15°"
QString FamilyText(const TLegendEntry& entry);

// A legend line is a short stroke of the family's colour, a space, the text:
// the stroke's length and the space in the line's font.
qreal LegendStroke(const QFontMetricsF& metrics);
qreal LegendSpace(const QFontMetricsF& metrics);

// A point the picture marks and names.
struct TNamedMark {
  plot::TMapPoint Point;
  QString Name;
};

// The base points of the run and of the earlier family, named as the legend
// names them, and the marks of a fix, each point once.
std::vector<TNamedMark> NamedMarks(const road::TRunRecord& run, const TPictureOverlay& overlay);

// The window's layout (ScreenLayout, fitted or zoomed) with room for the
// overlay's legend (its families and the fix's note) above the board and for
// the pointers towards its marks.
TPictureLayout OverlayScreenLayout(const road::TRunRecord& run, const TPictureOverlay& overlay,
                                   const QSizeF& size, const QFont& font,
                                   const QPaintDevice* device, qreal zoom = 1);

// A circle of the fix with its pieces on the board.
struct TFixCircle {
  plot::TCircle Circle;
  std::vector<plot::TArcSpan> Spans;
  // A position circle of the family B–C (in kSecondArcColor), else of A–B.
  bool Second = false;
};

// The fix as it is drawn, in device units.
struct TFixDrawing {
  // The circle through the marks: where the fix is weak or fails.
  std::optional<TFixCircle> Danger;
  // The two position circles through the position.
  std::vector<TFixCircle> Circles;
  // The position, when there is a fix and it lies on the page: a cross with
  // arms of `Arm`, the error ellipse drawn `Factor` times its size (semi-axes
  // `Major` and `Minor`, the major axis at `Bearing` degrees clockwise from
  // north), its name beside it ("P") and on screen a line under the legend
  // that says what it is and how much the ellipse is enlarged
  // ("P — место по засечке, эллипс ошибок ×20").
  bool Position = false;
  QPointF P;
  qreal Arm = 0;
  qreal Major = 0;
  qreal Minor = 0;
  qreal Bearing = 0;
  qreal Factor = 1;
  QString Name;
  QString Note;

  // The box that the cross and the ellipse cover.
  QRectF Covered() const;
};

// Nothing without the fix's marks or without a scale.
std::optional<TFixDrawing> FixDrawing(const plot::TMapFrame& frame, const TPictureOverlay& overlay,
                                      const TPictureLayout& layout);

// The circles, the ellipse and the cross; the name is a label of the plan.
void PaintFix(QPainter& painter, const TFixDrawing& fix, const TPictureLayout& layout);

// The factor by which an ellipse of semi-major axis `major_units` device
// units is drawn so that it reaches at least `least` units: the smallest of
// 1, 2, 5, 10, 20, 50, 100, … that does; 1 for an ellipse of no size.
qreal EllipseMagnification(qreal major_units, qreal least);

}  // namespace goniogrid::picture
