// What the grid picture draws over its own run: a second family of curves
// with the legend of both, and a fix with its error ellipse and the danger
// circle.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "picture/grid_picture.h"
#include "plot/map_frame.h"
#include "road/run_record.h"

class QPainter;

namespace goniogrid::picture {

class TBoxIndex;

// One family as the legend names it.
struct TLegendEntry {
  const road::TRunRecord* Run = nullptr;
  char16_t Left = u'A';
  char16_t Right = u'B';
  QColor Color;
};

// The last run and an earlier one on the same board, in the order the legend
// lists them (a chain reads A–B, then B–C); the last run in kArcColor, the
// earlier one in kSecondArcColor.
std::vector<TLegendEntry> LegendEntries(const road::TRunRecord& last,
                                        const road::TRunRecord& earlier);

// "A–B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000); кривые от 23° до 15°"
QString FamilyText(const TLegendEntry& entry);

// The legend: one line per family, a short stroke of its colour and its
// text, the first line's top left at `origin`. Returns the box it covers.
QRectF PaintLegend(QPainter& painter, const std::vector<TLegendEntry>& entries, const QFont& font,
                   const QPointF& origin, qreal line_width);

// The danger circle through the fix's marks (dashed, cut to the board); with
// a fix, its two position circles, the error ellipse (drawn larger when it
// would be too small to see, the factor written beside it) and the position. The boxes drawn are added to `taken`.
void PaintFix(QPainter& painter, const plot::TMapFrame& frame, const TPictureOverlay& overlay,
              const TPictureLayout& layout, const QRectF& board, TBoxIndex& taken);

// The factor by which an ellipse of semi-major axis `major_units` device
// units is drawn so that it reaches at least `least` units: the smallest of
// 1, 2, 5, 10, 20, 50, 100, … that does; 1 for an ellipse of no size.
qreal EllipseMagnification(qreal major_units, qreal least);

}  // namespace goniogrid::picture
