// Where a grid picture writes its texts: the centimetres of the ticks, the
// edge coordinates, the angles of the curves (of both families when an
// earlier one is laid over), the names of the base points and marks, the
// legend, the name of a fix and the margin text of a sheet. Each is placed
// wholly on the page, clear of every other text, of the curves, of the
// point rings and of the base marks; a text that finds no such place is left
// out. The texts are measured through TTextMeasure (plot/text_measure.h),
// in the device units of the picture, y down.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/arc.h"
#include "plot/box.h"
#include "plot/map_frame.h"
#include "plot/text_measure.h"
#include "plot/ticks.h"
#include "road/run_record.h"

namespace goniogrid::plot {

// One curve as it is drawn.
struct TDrawnCurve {
  float U = 0;
  TCircle Circle;
  std::vector<TArcSpan> Spans;
};

// The curves of a run that have a piece on the board.
std::vector<TDrawnCurve> DrawnCurves(const road::TRunRecord& run, const TMapFrame& frame);

// The parts of the spans of a circle that lie in the box lo <= p <= hi, in
// the order of the spans, each from its start counter-clockwise: what of a
// long curve a small view shows.
std::vector<TArcSpan> SpansInBox(const TCircle& circle, const std::vector<TArcSpan>& spans,
                                 const TMapPoint& lo, const TMapPoint& hi);

// Where and how large the picture is drawn, in device units, and the fonts
// of its texts.
struct TLabelLayout {
  double UnitsPerCm = 1;                     // device units of one map centimetre
  TPoint SouthWest;                          // the board's south-west corner on the device
  TBox Page;                                 // the whole drawing area
  const TTextMeasure* LabelFont = nullptr;   // edge coordinates, angles, names
  const TTextMeasure* SmallFont = nullptr;   // tick labels
  const TTextMeasure* MarginFont = nullptr;  // the margin text of a sheet
  double BoardLine = 1;
  double ThinLine = 1;  // ticks, point rings
  double PointRadius = 2;
  double MajorTickLength = 6;
  TTickPlan Ticks;
  double Gap = 4;             // between the board and its edge labels
  double PointerLength = 12;  // of the arrow towards a base point off the picture
  bool MarginText = false;    // scale, base points and angles under the board
  // Where the legend of two families starts on a screen (its first line's
  // top left); a sheet has it in the margin text, a reduced picture none.
  std::optional<TPoint> LegendOrigin;

  TPoint ToDevice(const TMapPoint& p) const {
    return {SouthWest.X + static_cast<double>(p.East) * UnitsPerCm,
            SouthWest.Y - static_cast<double>(p.North) * UnitsPerCm};
  }
};

// The clearance kept between a text and what is drawn around it.
double TextGap(const TLabelLayout& layout);

// How far beyond the board's edge the tick texts may reach, with the
// clearance beyond them; `size` is their height (south edge) or width (west).
double TickReach(const TLabelLayout& layout, double size);

// A legend line is a short stroke of the family's colour, a space, the text:
// the stroke's length and the space in the line's font.
double LegendStroke(const TTextMeasure& font);
double LegendSpace(const TTextMeasure& font);

// A point the picture marks and names.
struct TNamedMark {
  TMapPoint Point;
  std::u16string Name;
};

// A line of the legend of two families, of the earlier family or the last.
struct TLegendLine {
  std::u16string Text;
  bool Earlier = false;
};

// A circle of a fix with its pieces on the board.
struct TCirclePieces {
  TCircle Circle;
  std::vector<TArcSpan> Spans;
};

// A fix as the texts keep clear of it: its circles (the danger circle and
// the two position circles), and, when its position lies on the page, the
// box its cross and ellipse cover, its name beside it and its line under a
// screen's legend.
struct TFixLabels {
  std::vector<TCirclePieces> Circles;
  bool Position = false;
  TPoint P;
  TBox Covered;
  std::u16string Name;
  std::u16string Note;
};

// What the picture shows besides its run, and the texts it writes.
struct TLabelInput {
  // An earlier run on the same board, its curves and points drawn too.
  const road::TRunRecord* Earlier = nullptr;
  // With Earlier: the legend of both families, in its order.
  std::vector<TLegendLine> Legend;
  std::optional<TFixLabels> Fix;
  // The base points and the marks of a fix, each once.
  std::vector<TNamedMark> Marks;
  // The part of the page in view (a zoomed screen's window): the curves'
  // angles are placed there only, each where its curve passes through it;
  // without one, anywhere on the page.
  std::optional<TBox> View;
  // The margin text of a sheet: the title, and without a legend the base
  // points and the angles.
  std::u16string Title;
  std::u16string BasePoints;
  std::u16string Angles;
};

// Legend: a line of the legend of two families, its stroke of the family's
// colour in the box's left part. Fix: the name of the position, or
// (LeftAligned) its line under the legend, with a stroke of its colour as the
// families'.
enum class TLabelKind { Tick, Edge, Curve, BaseName, Margin, Legend, Fix };

struct TLabel {
  TLabelKind Kind = TLabelKind::Tick;
  std::u16string Text;
  // The text's box on the device: its advance across, ascent and descent
  // down. A label that reads upwards has it turned: tall and narrow.
  TBox Box;
  bool Upwards = false;
  // The text's baseline starts at the box's left (upright labels only);
  // centred labels have it centred instead.
  bool LeftAligned = false;
  // A pointer's line runs under the text: a paper-coloured ground first.
  bool Ground = false;
  // A Curve or Legend label of the earlier family.
  bool Earlier = false;
};

// A base point: where it lies on the page a triangle, else a pointer from the
// board's edge towards it.
struct TBaseMark {
  bool Pointer = false;
  TPolygon Shape;  // the triangle, or the pointer's head
  TSegment Shaft;  // the pointer's line; null for a triangle
};

struct TLabelPlan {
  TBox Board;
  std::vector<TDrawnCurve> Curves;
  std::vector<TDrawnCurve> EarlierCurves;
  std::vector<TBaseMark> Bases;
  std::vector<TLabel> Labels;
};

// Everything placed.
TLabelPlan PlanLabels(const road::TRunRecord& run, const TLabelLayout& layout,
                      const TLabelInput& input);

}  // namespace goniogrid::plot
