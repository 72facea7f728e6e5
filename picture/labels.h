// Where the grid picture writes its texts (plot/labels.h), in Qt's types and
// measured with Qt's metrics on the picture's device.
#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "picture/grid_picture.h"
#include "picture/overlay.h"
#include "plot/labels.h"
#include "road/run_record.h"

class QPaintDevice;

namespace goniogrid::picture {

using plot::TDrawnCurve;
using plot::TLabelKind;

// A base point: where it lies on the page a triangle, else a pointer from the
// board's edge towards it.
struct TBaseMark {
  bool Pointer = false;
  QPolygonF Shape;  // the triangle, or the pointer's head
  QLineF Shaft;     // the pointer's line; empty for a triangle
};

// A label of plot::TLabelPlan (plot/labels.h, where its members are told).
struct TLabel {
  TLabelKind Kind = TLabelKind::Tick;
  QString Text;
  QRectF Box;
  bool Upwards = false;
  bool LeftAligned = false;
  bool Ground = false;
  bool Earlier = false;
};

struct TPicturePlan {
  QRectF Board;
  std::vector<TDrawnCurve> Curves;
  // The earlier family laid over, and its run (whose points are drawn; the
  // plan is used while that run lives).
  std::vector<TDrawnCurve> EarlierCurves;
  const road::TRunRecord* Earlier = nullptr;
  std::optional<TFixDrawing> Fix;
  std::vector<TBaseMark> Bases;
  std::vector<TLabel> Labels;
};

// The layout as plot/labels.h takes it, without its fonts.
plot::TLabelLayout LabelLayout(const TPictureLayout& layout);

// plot::TextGap and plot::TickReach of the layout.
qreal TextGap(const TPictureLayout& layout);
qreal TickReach(const TPictureLayout& layout, qreal size);

// Everything placed, for a picture drawn on `device` (its resolution sets
// the size of the texts), with what the overlay adds; with a `view` (the
// part of a zoomed picture in a window) the curves' angles only there.
TPicturePlan PlanPicture(const road::TRunRecord& run, const TPictureLayout& layout,
                         const QPaintDevice* device, const TPictureOverlay& overlay = {},
                         const QRectF& view = QRectF());

}  // namespace goniogrid::picture
