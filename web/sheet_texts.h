// The texts of a sheet's margin as the window writes them: its title, base
// points and angles (the legend's lines of two families are
// plot::FamilyText's).
#pragma once

#include <string>

#include "road/run_record.h"

namespace goniogrid::web {

std::u16string SheetTitle(const road::TRunRecord& run);
std::u16string SheetBasePoints(const road::TRunRecord& run);
std::u16string SheetAngles(const road::TRunRecord& run);

}  // namespace goniogrid::web
