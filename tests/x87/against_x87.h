// One operation done twice, by the x87 (the native long double of x86-64
// GCC and Clang) and by the software extended type, and the two outcomes
// compared bit for bit: the value (the ten bytes of an extended result, the
// bits of a float or double, the integer, the truth value) and the faults.
// The x87's faults are read from the floating-point environment around the
// native operation; its operands go through volatile memory so the compiler
// folds nothing. Shared by the sampled test and bench/x87's long run.
#pragma once

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "operands.h"
#include "soft_outcome.h"
#include "x87/soft_extended.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 comparison needs long double to be the x87 extended type");

namespace goniogrid::x87::proof {

inline long double ToNative(TSoftExt a) {
  long double v = 0;
  std::memcpy(&v, &a.Significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &a.SignExponent, 2);
  return v;
}

inline TSoftExt FromNative(long double v) {
  TSoftExt s;
  std::memcpy(&s.Significand, &v, 8);
  std::memcpy(&s.SignExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return s;
}

inline unsigned FlagsOf(int raised) {
  unsigned f = 0;
  if (raised & FE_INVALID) f |= kInvalid;
  if (raised & FE_DIVBYZERO) f |= kDivideByZero;
  if (raised & FE_OVERFLOW) f |= kOverflow;
  if (raised & FE_UNDERFLOW) f |= kUnderflow;
  if (raised & FE_INEXACT) f |= kInexact;
  return f;
}


// The x87's outcome. Each case clears the faults, loads its operands from
// volatile memory, stores its result to volatile memory, then reads the
// faults: the operation cannot move out of that window.
inline TOutcome Native(TOp op, const TSample& s) {
  volatile long double a = ToNative(s.a);
  volatile long double b = ToNative(s.b);
  volatile float f = s.f;
  volatile double d = s.d;
  volatile std::int64_t i = s.i;
  volatile std::uint64_t u = s.u;
  volatile long double r = 0;
  volatile float rf = 0;
  volatile double rd = 0;
  volatile long long ri = 0;
  volatile bool rb = false;
  std::feclearexcept(FE_ALL_EXCEPT);
  switch (op) {
    case TOp::Add: r = a + b; break;
    case TOp::Sub: r = a - b; break;
    case TOp::Mul: r = a * b; break;
    case TOp::Div: r = a / b; break;
    case TOp::Sqrt: r = __builtin_sqrtl(a); break;
    case TOp::Equal: rb = a == b; break;
    case TOp::Less: rb = a < b; break;
    case TOp::LessEqual: rb = a <= b; break;
    case TOp::RoundToIntegral: r = __builtin_rintl(a); break;
    case TOp::RoundToInt64: ri = __builtin_llrintl(a); break;
    case TOp::FromFloat: r = f; break;
    case TOp::FromDouble: r = d; break;
    case TOp::FromInt64: r = i; break;
    case TOp::FromUint64: r = u; break;
    case TOp::ToFloat: rf = static_cast<float>(a); break;
    case TOp::ToDouble: rd = static_cast<double>(a); break;
    case TOp::Abs: r = __builtin_fabsl(a); break;
    case TOp::Neg: r = -a; break;
  }
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  TOutcome o;
  o.flags = FlagsOf(raised);
  switch (op) {
    case TOp::Equal:
    case TOp::Less:
    case TOp::LessEqual: o.value = BitsOf(rb ? 1 : 0); break;
    case TOp::RoundToInt64: o.value = BitsOf(static_cast<std::uint64_t>(ri)); break;
    case TOp::ToFloat: o.value = BitsOf(std::bit_cast<std::uint32_t>(static_cast<float>(rf))); break;
    case TOp::ToDouble: o.value = BitsOf(std::bit_cast<std::uint64_t>(static_cast<double>(rd))); break;
    default: o.value = FromNative(r); break;
  }
  return o;
}

// The counts of one operation's run.
struct TTally {
  std::uint64_t count = 0;
  std::uint64_t value = 0;      // value bits differ
  std::uint64_t invalid = 0;    // each fault differs
  std::uint64_t divide = 0;
  std::uint64_t overflow = 0;
  std::uint64_t underflow = 0;
  std::uint64_t inexact = 0;
  std::uint64_t hard = 0;       // samples differing in value, invalid, divide or overflow
  std::uint64_t soft_only = 0;  // samples differing only in underflow or inexact
  std::string examples;         // the first differences, described

  void Merge(const TTally& t) {
    count += t.count;
    value += t.value;
    invalid += t.invalid;
    divide += t.divide;
    overflow += t.overflow;
    underflow += t.underflow;
    inexact += t.inexact;
    hard += t.hard;
    soft_only += t.soft_only;
    examples += t.examples;
  }
};

inline std::string Hex(TSoftExt v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04X:%016llX", v.SignExponent,
                static_cast<unsigned long long>(v.Significand));
  return buf;
}

inline std::string FlagNames(unsigned f) {
  std::string s;
  if (f & kInvalid) s += "I";
  if (f & kDivideByZero) s += "Z";
  if (f & kOverflow) s += "O";
  if (f & kUnderflow) s += "U";
  if (f & kInexact) s += "P";
  return s.empty() ? "-" : s;
}

inline std::string Describe(TOp op, const TSample& s, const TOutcome& x87, const TOutcome& soft) {
  std::string operands;
  char buf[64];
  switch (op) {
    case TOp::FromFloat:
      std::snprintf(buf, sizeof buf, "f=%08X", std::bit_cast<std::uint32_t>(s.f));
      operands = buf;
      break;
    case TOp::FromDouble:
      std::snprintf(buf, sizeof buf, "d=%016llX",
                    static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(s.d)));
      operands = buf;
      break;
    case TOp::FromInt64:
    case TOp::FromUint64:
      std::snprintf(buf, sizeof buf, "i=%016llX",
                    static_cast<unsigned long long>(op == TOp::FromInt64 ? static_cast<std::uint64_t>(s.i) : s.u));
      operands = buf;
      break;
    default:
      operands = "a=" + Hex(s.a) + " b=" + Hex(s.b);
      break;
  }
  return std::string(OpName(op)) + " " + operands + "  x87=" + Hex(x87.value) + " " +
         FlagNames(x87.flags) + "  soft=" + Hex(soft.value) + " " + FlagNames(soft.flags) + "\n";
}

// Runs `count` samples of `op` from the generator (TOperands or
// TModerateOperands), keeping the first
// `examples` differences described.
template <typename Operands>
TTally Compare(TOp op, Operands& gen, std::uint64_t count, unsigned examples) {
  TTally t;
  unsigned kept = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    const TSample s = gen.Next(op);
    const TOutcome x87 = Native(op, s);
    const TOutcome soft = Soft(op, s);
    ++t.count;
    const unsigned diff = x87.flags ^ soft.flags;
    const bool value = !(x87.value == soft.value);
    t.value += value;
    t.invalid += (diff & kInvalid) != 0;
    t.divide += (diff & kDivideByZero) != 0;
    t.overflow += (diff & kOverflow) != 0;
    t.underflow += (diff & kUnderflow) != 0;
    t.inexact += (diff & kInexact) != 0;
    const bool hard = value || (diff & (kInvalid | kDivideByZero | kOverflow)) != 0;
    t.hard += hard;
    t.soft_only += !hard && diff != 0;
    if ((hard || diff != 0) && kept < examples) {
      ++kept;
      t.examples += Describe(op, s, x87, soft);
    }
  }
  return t;
}

}  // namespace goniogrid::x87::proof
