// Where the grid picture writes its texts: the centimetres of the ticks, the
// edge coordinates, the angles of the curves (of both families when an
// earlier one is laid over), the names of the base points and marks, the
// legend, the name of a fix and the margin text of a sheet. Each is placed wholly on the page,
// clear of every other text, of the curves, of the point rings and of the base marks; a text that
// finds no such place is left out.
#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "picture/grid_picture.h"
#include "picture/overlay.h"
#include "plot/arc.h"
#include "road/run_record.h"

class QPaintDevice;

namespace goniogrid::picture {

// One curve as it is drawn.
struct TDrawnCurve {
  float U = 0;
  plot::TCircle Circle;
  std::vector<plot::TArcSpan> Spans;
};

// A base point: where it lies on the page a triangle, else a pointer from the
// board's edge towards it.
struct TBaseMark {
  bool Pointer = false;
  QPolygonF Shape;  // the triangle, or the pointer's head
  QLineF Shaft;     // the pointer's line; empty for a triangle
};

// Legend: a line of the legend of two families, its stroke of the family's
// colour in the box's left part (picture/overlay.h). Fix: the name of the
// position, or (LeftAligned) its line under the legend, with a stroke of its
// colour as the families'.
enum class TLabelKind { Tick, Edge, Curve, BaseName, Margin, Legend, Fix };

struct TLabel {
  TLabelKind Kind = TLabelKind::Tick;
  QString Text;
  // The text's box on the device: its advance across, ascent and descent
  // down. A label that reads upwards has it turned: tall and narrow.
  QRectF Box;
  bool Upwards = false;
  // The text's baseline starts at the box's left (upright labels only);
  // centred labels have it centred instead.
  bool LeftAligned = false;
  // A pointer's line runs under the text: a paper-coloured ground first.
  bool Ground = false;
  // A Curve or Legend label of the earlier family.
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

// The curves of a run that have a piece on the board.
std::vector<TDrawnCurve> DrawnCurves(const road::TRunRecord& run, const plot::TMapFrame& frame);

// The clearance kept between a text and what is drawn around it.
qreal TextGap(const TPictureLayout& layout);

// How far beyond the board's edge the tick texts may reach, with the
// clearance beyond them; `size` is their height (south edge) or width (west).
qreal TickReach(const TPictureLayout& layout, qreal size);

// Everything placed, for a picture drawn on `device` (its resolution sets
// the size of the texts), with what the overlay adds.
TPicturePlan PlanPicture(const road::TRunRecord& run, const TPictureLayout& layout,
                         const QPaintDevice* device, const TPictureOverlay& overlay = {});

}  // namespace goniogrid::picture
