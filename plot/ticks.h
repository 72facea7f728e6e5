// The light map-centimetre ticks along the board's edges.
#pragma once

#include <vector>

#include "plot/text_measure.h"
#include "x87/ext.h"

namespace goniogrid::plot {

struct TTickPlan {
  ext::Ext Step = 1;  // map centimetres between two ticks
  int MajorEvery = 5;    // every so many ticks is a longer, labelled one
};

// The finest step of 1, 2 or 5 times a power of ten map centimetres (0.1 cm
// at the finest) whose ticks lie at least `min_spacing` device units apart,
// `units_per_cm` being the device units of one map centimetre. The major
// ticks fall on multiples of 5 times a power of ten.
TTickPlan ChooseTicks(ext::Ext units_per_cm, ext::Ext min_spacing);

// The edges whose major ticks carry their centimetres (as the lists write
// them), in `font`: side by side along the south edge, `east` map
// centimetres long, one above another along the west edge, `north` long
// (whose 0 is the south edge's). Two neighbouring texts keep at least `gap`
// device units of clear space between them.
struct TTickTexts {
  ext::Ext East = 0;
  ext::Ext North = 0;
  const TTextMeasure* Font = nullptr;
  double Gap = 0;
};

// The ticks of ChooseTicks, with the major ones as close together as their
// texts allow: the first of 5 and 10 times a power of ten map centimetres
// (at least ChooseTicks's major step) at which no two neighbouring texts
// come nearer than the gap.
TTickPlan ChooseTicks(ext::Ext units_per_cm, ext::Ext min_spacing, const TTickTexts& texts);

// 0, step, 2 step, ... up to `length` inclusive (a tick within 1e-9 of a step
// past the end still counts: the far edge gets its tick). Empty for a length
// that is negative or not finite, or beyond a million steps.
std::vector<ext::Ext> TickPositions(ext::Ext length, ext::Ext step);

}  // namespace goniogrid::plot
