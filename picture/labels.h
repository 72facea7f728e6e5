// What the grid picture writes beside its lines: the angles of the curves,
// the base points or the pointers towards them, the edge coordinates and the
// margin text of a sheet. Each is placed clear of what is already drawn.
#pragma once

#include <QColor>
#include <QRectF>
#include <vector>

#include "picture/grid_picture.h"
#include "picture/overlay.h"
#include "picture/style.h"
#include "plot/arc.h"
#include "road/run_record.h"

class QPainter;

namespace goniogrid::picture {

class TBoxIndex;

// One curve as it is drawn.
struct TDrawnCurve {
  float U = 0;
  plot::TCircle Circle;
  std::vector<plot::TArcSpan> Spans;
};

// Each curve's angle beside its longest piece, inside the board; a label is
// left out rather than laid over a box already taken. The labels drawn are
// added to `taken`.
void PaintCurveLabels(QPainter& painter, const std::vector<TDrawnCurve>& curves,
                      const TPictureLayout& layout, const QRectF& board, TBoxIndex& taken,
                      const QColor& color = kArcColor);

// Draws a base point where it lies on the picture, else a pointer from the
// board's edge towards it; returns the box it covers.
QRectF PaintBasePoint(QPainter& painter, const TPictureLayout& layout, const QRectF& board,
                      const plot::TMapPoint& point, const QString& name);

// The four edge coordinates outside the board, clear of the pointers.
void PaintEdgeLabels(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                     const QRectF& board, const std::vector<QRectF>& pointers);

// The sheet's title above the board, the base points and the angles below;
// with two families, the legend of both in their place.
void PaintMarginText(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                     const QRectF& board, const std::vector<TLegendEntry>& legend = {});

}  // namespace goniogrid::picture
