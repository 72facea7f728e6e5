// What the grid picture draws over its own run: a second family of curves
// with the legend of both, and a fix with its error ellipse and the danger
// circle. The geometry is plot/overlay.h's; here its Qt types and painting.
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
#include "plot/overlay.h"
#include "road/run_record.h"
#include "survey/fix_given.h"

class QFont;
class QPainter;
class QPaintDevice;

namespace goniogrid::picture {

using plot::LegendEntries;
using plot::TLegendEntry;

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

// What a sheet draws over its run: the earlier family and the fix, each
// when given.
TPictureOverlay SheetOverlay(const road::TRunRecord* earlier, const survey::TFixShown* fix);

// The fix of the overlay as plot/overlay.h takes it; none without its marks.
std::optional<plot::TFixGiven> OverlayFix(const TPictureOverlay& overlay);

// The base points of the run and of the earlier family, named as the legend
// names them, and the marks of a fix, each point once.
std::vector<TNamedMark> NamedMarks(const road::TRunRecord& run, const TPictureOverlay& overlay);

// The window's layout (ScreenLayout, fitted or zoomed) with room for the
// overlay's legend (its families and the fix's note) above the board and for
// the pointers towards its marks.
TPictureLayout OverlayScreenLayout(const road::TRunRecord& run, const TPictureOverlay& overlay,
                                   const QSizeF& size, const QFont& font,
                                   const QPaintDevice* device, qreal zoom = 1);

using plot::TFixCircle;
using plot::TFixDrawing;

// Nothing without the fix's marks or without a scale.
std::optional<TFixDrawing> FixDrawing(const plot::TMapFrame& frame, const TPictureOverlay& overlay,
                                      const TPictureLayout& layout);

// The circles, the ellipse and the cross; the name is a label of the plan.
void PaintFix(QPainter& painter, const TFixDrawing& fix, const TPictureLayout& layout);

using plot::EllipseMagnification;

}  // namespace goniogrid::picture
