// What the coordinate system dialog shows of a system for one board: whether
// the board can be in it, the operation PROJ uses to WGS 84 and the others
// it offers for the board's area.
#pragma once

#include <string_view>
#include <vector>

#include "geo/crs_operation.h"
#include "geo/geo_transform.h"

namespace goniogrid::geo {

struct TCrsReport {
  // Valid only when the system is accepted (CheckCrs), PROJ can take it to
  // WGS 84, and every corner of the board lies in its area of use; else
  // the reason.
  TCrsCheck Check;
  // PROJ's operations for the board's area, the most fit first; the one PROJ
  // uses by default among them.
  std::vector<TCrsOperation> Candidates;
  int Default = -1;  // its index in Candidates; -1 when none is
  // The operation or operations PROJ uses with none chosen
  // (TGeoTransform::Used).
  std::vector<TCrsOperation> Used;
};

// Looks at the system as CheckCrs does, then at the board in it.
TCrsReport ExamineCrs(std::string_view crs, const TBoardCorners& board);

}  // namespace goniogrid::geo
