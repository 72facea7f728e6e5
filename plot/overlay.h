// What a picture draws over its own run, without Qt: the legend of a second
// family on the same board, the marks it names, and a fix with its error
// ellipse, its two position circles and the danger circle. The window, the
// sheets, the page and the files for CAD and GIS take these from here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/arc.h"
#include "plot/box.h"
#include "plot/ground.h"
#include "plot/labels.h"
#include "plot/map_frame.h"
#include "road/run_record.h"
#include "x87/ext.h"

namespace goniogrid::plot {

// One family as the legend names it.
struct TLegendEntry {
  const road::TRunRecord* Run = nullptr;
  char16_t Left = u'A';
  char16_t Right = u'B';
  // The earlier run's family (drawn in the second colour); the last run's
  // in the first.
  bool Earlier = false;
};

// The last run and an earlier one on the same board, in the order the legend
// lists them (a chain reads A–B, then B–C).
std::vector<TLegendEntry> LegendEntries(const road::TRunRecord& last,
                                        const road::TRunRecord& earlier);

// "A–B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000); кривые от 23° до 15°"
std::u16string FamilyText(const TLegendEntry& entry);

// A fix as it is drawn, in ground metres and degrees: the marks, the danger
// circle through them (none when they lie on one line), and with a position
// the two angles, the position and its error ellipse (semi-axes in metres,
// the major axis's bearing clockwise from north).
struct TFixGiven {
  TGroundPoint A, B, C;
  std::optional<TGroundPoint> DangerCentre;
  ext::Ext DangerRadius = 0;
  bool Position = false;
  ext::Ext Alpha = 0, Beta = 0;
  TGroundPoint P;
  double Major = 0, Minor = 0, Bearing = 0;
};

// The base points of the run, or of both families with an earlier run, and
// the marks of a fix (on a board with a scale), named as the legend names
// them, each point once.
std::vector<TNamedMark> NamedMarks(const road::TRunRecord& run, const road::TRunRecord* earlier,
                                   const TFixGiven* fix);

// The lines a screen's legend takes: two for two families, one for the note
// of a fix with a position.
int LegendLines(const road::TRunRecord* earlier, const TFixGiven* fix);

// A circle of the fix with its pieces on the board, in map centimetres.
struct TFixCircle {
  TCircle Circle;
  std::vector<TArcSpan> Spans;
  // The position circle of B–C (drawn in the second family's colour), else
  // of A–B.
  bool Second = false;
};

// The danger circle, and with a position the two position circles, on the
// map of the frame (which must have a scale).
struct TFixCircles {
  std::optional<TFixCircle> Danger;
  std::vector<TFixCircle> Position;
};
TFixCircles FixCircles(const TMapFrame& frame, const TFixGiven& fix);

// The fix as drawn, in device units.
struct TFixDrawing {
  std::optional<TFixCircle> Danger;
  std::vector<TFixCircle> Circles;
  // The position, when there is one and it lies on the page: a cross with
  // arms of `Arm`, the error ellipse drawn `Factor` times its size (semi-axes
  // `Major` and `Minor`, the major axis at `Bearing` degrees clockwise from
  // north), its name beside it ("P") and a line that says what it is and how
  // much the ellipse is enlarged ("P — место по засечке, эллипс ошибок ×20").
  bool Position = false;
  TPoint P;
  double Arm = 0, Major = 0, Minor = 0, Bearing = 0, Factor = 1;
  std::u16string Name;
  std::u16string Note;

  // The box that the cross and the ellipse cover.
  TBox Covered() const;
};

// Nothing on a board without a scale.
std::optional<TFixDrawing> FixDrawing(const TMapFrame& frame, const TFixGiven& fix,
                                      const TLabelLayout& layout);

// What the labels keep clear of.
TFixLabels FixLabels(const TFixDrawing& fix);

// The factor by which an ellipse of semi-major axis `major` device units is
// drawn so that it reaches at least `least` units: the smallest of 1, 2, 5,
// 10, 20, 50, … that does; 1 for an ellipse of no size.
double EllipseMagnification(double major, double least);

// On a sheet, the fix's note (TFixDrawing::Note) as a line of the margin
// text under the board: below its last line, in the margin's font with a
// stroke of the fix's colour before it as the legend's lines, clear of the
// other labels; left out where the page has no room for it.
void AddSheetNote(TLabelPlan& plan, const TLabelLayout& layout, const TTextMeasure& margin,
                  const std::u16string& note);

// The points of the error ellipse around P on the ground, `count` of them
// evenly round it from the end of its major axis, true size.
std::vector<TGroundPoint> EllipsePoints(const TFixGiven& fix, int count);

}  // namespace goniogrid::plot
