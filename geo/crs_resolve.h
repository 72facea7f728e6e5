// The board's coordinate system as PROJ reads it: checked (a projected
// system in metres, north and east), its area of use, and the grids an
// operation from it needs that cannot be had.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geo/proj_context.h"

namespace goniogrid::geo {

// The system as PROJ reads it, and the part the board's coordinates are in.
struct TResolved {
  TPj Horizontal;  // a compound system's first part, else the system; may be bound
  std::u16string Name;
};

// Reads and checks the system; the reason when it is refused.
std::optional<std::u16string> Resolve(const TContext& context, std::string_view given,
                                      TResolved& resolved);

// The grids the operation needs that PROJ cannot open (one named with "@"
// is optional and may be missing): the reason, naming the first.
std::optional<std::u16string> MissingGrid(const TContext& context, const PJ* operation,
                                          const std::u16string& crs_name);

// An area of use in degrees, as PROJ gives it; unknown when PROJ gives none.
struct TArea {
  bool Known = false;
  double West = 0, South = 0, East = 0, North = 0;
  std::u16string Name;  // without the full stop PROJ ends it with

  // Whether the point lies in it (every point does when it is unknown).
  bool Contains(double lon, double lat) const;
};

// The area of use of the system, or of the system under its bound.
TArea AreaOfUse(const TContext& context, const PJ* horizontal);

// An area's name as PROJ gives it, without its full stops at the end.
std::u16string AreaName(const char* name);

}  // namespace goniogrid::geo
