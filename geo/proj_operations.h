// The operations PROJ offers from the board's coordinate system to WGS 84,
// and what the user is shown of each (geo/crs_operation.h).
#pragma once

#include <vector>

#include "geo/crs_operation.h"
#include "geo/crs_resolve.h"
#include "geo/proj_context.h"

namespace goniogrid::geo {

// The operation's datum shifts (the steps that are not mere conversions:
// a change of the axes' order, a map projection or its inverse), their
// codes, the accuracy and area of the whole.
TCrsOperation OperationOf(const TContext& context, const PJ* operation);

// Every operation PROJ knows from `source` to `target` that is meant for a
// part of `area` at least and needs no grid that cannot be had, most fit
// first as PROJ sorts them (the most accurate for the area, then the one
// meant for the larger part of it). Ballpark operations are let in, as
// proj_create_crs_to_crs lets them in.
std::vector<TPj> CandidateOperations(const TContext& context, const PJ* source, const PJ* target,
                                     const TArea& area);

}  // namespace goniogrid::geo
