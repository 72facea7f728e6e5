// The picture of a completed run: the board with its edge coordinates and
// light map-centimetre ticks, the curves as arcs labelled with their angles,
// the grid points, and the base points (or pointers towards them). One
// painting for the screen, the PDF and the SVG; only the layout differs.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "plot/map_frame.h"
#include "plot/ticks.h"
#include "road/run_record.h"

class QPainter;
class QPaintDevice;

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

  QPointF ToDevice(const plot::TMapPoint& p) const {
    return {SouthWest.x() + static_cast<qreal>(p.East) * UnitsPerCm,
            SouthWest.y() - static_cast<qreal>(p.North) * UnitsPerCm};
  }
};

// The board fitted into a window of the given size, with room around it for
// the edge labels and the pointers; `font` is the window's.
TPictureLayout ScreenLayout(const plot::TMapFrame& frame, const QSizeF& size, const QFont& font,
                            QPaintDevice* device);

void PaintGridPicture(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout);

struct TPicturePlan;

// The picture as planned (picture/labels.h); only what meets `visible` is
// drawn, everything when it is a null rectangle.
void PaintPlannedPicture(QPainter& painter, const road::TRunRecord& run,
                         const TPictureLayout& layout, const TPicturePlan& plan,
                         const QRectF& visible);

}  // namespace goniogrid::picture
