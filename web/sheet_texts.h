// The texts of a sheet as the window writes them: the legend's line of each
// family (in the legend's order) and the margin's title, base points and
// angles.
#pragma once

#include <string>
#include <vector>

#include "road/run_record.h"

namespace goniogrid::web {

// One family as the legend names it.
struct TFamily {
  const road::TRunRecord* Run = nullptr;
  char16_t Left = u'A';
  char16_t Right = u'B';
  bool Earlier = false;
};

// The two families of a sheet in the legend's order.
std::vector<TFamily> Families(const road::TRunRecord& last, const road::TRunRecord& earlier);
// "A–B: A (X 6255000, Y 4540000), B (…); кривые от 24° до 15°".
std::u16string FamilyText(const TFamily& family);

std::u16string SheetTitle(const road::TRunRecord& run);
std::u16string SheetBasePoints(const road::TRunRecord& run);
std::u16string SheetAngles(const road::TRunRecord& run);

}  // namespace goniogrid::web
