// A fix as the picture, the sheets and the files for CAD and GIS show it.
#pragma once

#include <optional>

#include "plot/overlay.h"
#include "survey/resection.h"

namespace goniogrid::survey {

// The marks and angles read, and the position when there is one (none when
// the fix was refused: the danger circle is still drawn).
struct TFixShown {
  TFixInput Marks;
  std::optional<TFix> Fix;
};

// The marks, the danger circle through them, and with `fix` the position
// and its error ellipse.
plot::TFixGiven FixGiven(const TFixInput& marks, const TFix* fix);
plot::TFixGiven FixGiven(const TFixShown& shown);

}  // namespace goniogrid::survey
