// Decimal constants of the geometry, rounded to the extended type (written
// by their bits: the software type has no literals).
#pragma once

#include "x87/ext.h"

namespace goniogrid::plot {

inline constexpr ext::Ext kPi = ext::FromBits(0x4000, 0xC90FDAA22168C235);
inline constexpr ext::Ext kOneTenth = ext::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);
inline constexpr ext::Ext k1e6Th = ext::FromBits(0x3FEB, 0x8637BD05AF6C69B6);   // 1e-6
inline constexpr ext::Ext k1e9Th = ext::FromBits(0x3FE1, 0x89705F4136B4A597);   // 1e-9
inline constexpr ext::Ext k1e12Th = ext::FromBits(0x3FD7, 0x8CBCCC096F5088CC);  // 1e-12
inline constexpr ext::Ext k1e15Th = ext::FromBits(0x3FCD, 0x901D7CF73AB0ACD9);  // 1e-15

}  // namespace goniogrid::plot
