// The light map-centimetre ticks along the board's edges.
#pragma once

#include <vector>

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

// 0, step, 2 step, ... up to `length` inclusive (a tick within 1e-9 of a step
// past the end still counts: the far edge gets its tick). Empty for a length
// that is negative or not finite, or beyond a million steps.
std::vector<ext::Ext> TickPositions(ext::Ext length, ext::Ext step);

}  // namespace goniogrid::plot
