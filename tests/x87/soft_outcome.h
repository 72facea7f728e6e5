// What the software extended type gives for one sample of an operation:
// the value's bits and the faults. Portable: the same on every processor,
// for comparing with the x87 here and with the x87's digests elsewhere.
#pragma once

#include <bit>
#include <cstdint>

#include "operands.h"
#include "x87/soft_extended.h"

namespace goniogrid::x87::proof {

// What an operation gives: its value as bits (an extended value in both
// fields; a float or double, an integer or a truth value in Significand
// alone), and its faults as TFlag bits.
struct TOutcome {
  TSoftExt value;
  unsigned flags = 0;
};

inline TSoftExt BitsOf(std::uint64_t v) {
  return {v, 0};
}

// The software type's outcome.
inline TOutcome Soft(TOp op, const TSample& s) {
  TOutcome o;
  unsigned& f = o.flags;
  switch (op) {
    case TOp::Add: o.value = Add(s.a, s.b, f); break;
    case TOp::Sub: o.value = Sub(s.a, s.b, f); break;
    case TOp::Mul: o.value = Mul(s.a, s.b, f); break;
    case TOp::Div: o.value = Div(s.a, s.b, f); break;
    case TOp::Sqrt: o.value = Sqrt(s.a, f); break;
    case TOp::Equal: o.value = BitsOf(Equal(s.a, s.b, f) ? 1 : 0); break;
    case TOp::Less: o.value = BitsOf(Less(s.a, s.b, f) ? 1 : 0); break;
    case TOp::LessEqual: o.value = BitsOf(LessEqual(s.a, s.b, f) ? 1 : 0); break;
    case TOp::RoundToIntegral: o.value = RoundToIntegral(s.a, f); break;
    case TOp::RoundToInt64: o.value = BitsOf(static_cast<std::uint64_t>(RoundToInt64(s.a, f))); break;
    case TOp::FromFloat: o.value = FromFloat(s.f, f); break;
    case TOp::FromDouble: o.value = FromDouble(s.d, f); break;
    case TOp::FromInt64: o.value = FromInt64(s.i); break;
    case TOp::FromUint64: o.value = FromUint64(s.u); break;
    case TOp::ToFloat: o.value = BitsOf(std::bit_cast<std::uint32_t>(ToFloat(s.a, f))); break;
    case TOp::ToDouble: o.value = BitsOf(std::bit_cast<std::uint64_t>(ToDouble(s.a, f))); break;
    case TOp::Abs: o.value = Abs(s.a); break;
    case TOp::Neg: o.value = Neg(s.a); break;
  }
  f &= ~static_cast<unsigned>(kDenormalOperand);
  return o;
}

}  // namespace goniogrid::x87::proof
