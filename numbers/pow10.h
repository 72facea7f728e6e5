// Scaling by powers of ten in the 80-bit extended type.
#pragma once

#include "x87/ext.h"

namespace goniogrid {

// Multiplies (p > 0) or divides (p < 0) v by 10^|p| in at most three steps,
// each by a correctly rounded extended power of ten:
// 10^(k mod 32), then 10^(32 * ((k div 32) mod 16)), then 10^(512 * (k div 512)).
// p >= 5120 gives +infinity, p <= -5120 gives +0.
ext::Ext ScaleByPow10(ext::Ext v, int p);

}  // namespace goniogrid
