// The x87's digests (digest.h) of every operation, taken from the hardware
// of an x86-64 by x87_digest_table_test, which checks them on every run
// there; elsewhere the software type must give the same.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "operands.h"

namespace goniogrid::x87::proof {

inline constexpr std::array<std::pair<TOp, std::uint64_t>, 18> kX87Digests = {{
    {TOp::Add, 0x04B71D13305E7F0Bu},
    {TOp::Sub, 0xB35122BD8B58DF09u},
    {TOp::Mul, 0x30E21B135F86095Eu},
    {TOp::Div, 0xE172842DE1F32999u},
    {TOp::Sqrt, 0x7F252E02D95697E6u},
    {TOp::Equal, 0xDDCA340E764A0208u},
    {TOp::Less, 0xD4A637243554927Au},
    {TOp::LessEqual, 0x968EC887D102FC54u},
    {TOp::RoundToIntegral, 0xA630B502D472F643u},
    {TOp::RoundToInt64, 0x8628C695CFB23F98u},
    {TOp::FromFloat, 0x7079E41B9642125Fu},
    {TOp::FromDouble, 0x687E8DB841B7F713u},
    {TOp::FromInt64, 0x41F691CEA3A8DC27u},
    {TOp::FromUint64, 0x9B19EFF7D556EE89u},
    {TOp::ToFloat, 0xD7DB4C6A2072A237u},
    {TOp::ToDouble, 0x39CC3DDC78EC4D25u},
    {TOp::Abs, 0xCC53A77B7AF2BEF8u},
    {TOp::Neg, 0xB16980BD88DEDCBEu},
}};

}  // namespace goniogrid::x87::proof
