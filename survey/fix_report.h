// The fix as the window and goniogrid-cli report it.
#pragma once

#include <string>
#include <vector>

#include "plot/map_frame.h"
#include "survey/resection.h"

namespace goniogrid::survey {

// The position in metres (to the millimetre), on the board in map
// centimetres (x north of the south edge, y east of the west edge, as the
// lists; when the frame has a scale), the crossing angle, the error ellipse,
// and last the danger-circle warning when the fix is weak.
std::vector<std::u16string> FixReport(const TFixInput& input, const TFix& fix,
                                      const plot::TMapFrame* frame);

}  // namespace goniogrid::survey
