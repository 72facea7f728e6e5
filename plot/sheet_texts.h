// The texts of a sheet's margin, as the sheets and the page write them: its
// title, base points and angles (the legend's lines of two families are
// FamilyText's, plot/overlay.h).
#pragma once

#include <string>

#include "road/run_record.h"

namespace goniogrid::plot {

std::u16string SheetTitle(const road::TRunRecord& run);
std::u16string SheetBasePoints(const road::TRunRecord& run);
std::u16string SheetAngles(const road::TRunRecord& run);

}  // namespace goniogrid::plot
