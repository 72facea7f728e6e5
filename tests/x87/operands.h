// Operands for checking the software extended type against the x87: one
// generator shared by the sampled test and the long run of bench/x87, so both
// draw from the same classes. Each sample picks its class in turn (random bit
// patterns, normal values over the whole exponent range, results at the
// overflow and underflow edges, exact and near ties of the operation,
// integers, powers of ten, values near the single and double ranges' edges,
// special encodings); the same seed gives the same samples on every machine.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "x87/soft_extended.h"

namespace goniogrid::x87::proof {

enum class TOp {
  Add,
  Sub,
  Mul,
  Div,
  Sqrt,
  Equal,
  Less,
  LessEqual,
  RoundToIntegral,
  RoundToInt64,
  FromFloat,
  FromDouble,
  FromInt64,
  FromUint64,
  ToFloat,
  ToDouble,
  Abs,
  Neg,
};

inline constexpr std::array kAllOps = {
    TOp::Add,         TOp::Sub,        TOp::Mul,          TOp::Div,           TOp::Sqrt,
    TOp::Equal,       TOp::Less,       TOp::LessEqual,    TOp::RoundToIntegral, TOp::RoundToInt64,
    TOp::FromFloat,   TOp::FromDouble, TOp::FromInt64,    TOp::FromUint64,    TOp::ToFloat,
    TOp::ToDouble,    TOp::Abs,        TOp::Neg,
};

inline const char* OpName(TOp op) {
  switch (op) {
    case TOp::Add: return "Add";
    case TOp::Sub: return "Sub";
    case TOp::Mul: return "Mul";
    case TOp::Div: return "Div";
    case TOp::Sqrt: return "Sqrt";
    case TOp::Equal: return "Equal";
    case TOp::Less: return "Less";
    case TOp::LessEqual: return "LessEqual";
    case TOp::RoundToIntegral: return "RoundToIntegral";
    case TOp::RoundToInt64: return "RoundToInt64";
    case TOp::FromFloat: return "FromFloat";
    case TOp::FromDouble: return "FromDouble";
    case TOp::FromInt64: return "FromInt64";
    case TOp::FromUint64: return "FromUint64";
    case TOp::ToFloat: return "ToFloat";
    case TOp::ToDouble: return "ToDouble";
    case TOp::Abs: return "Abs";
    case TOp::Neg: return "Neg";
  }
  return "?";
}

// One sample: the operands an operation reads (a and b for the extended
// operations, f, d, i or u for the conversions in).
struct TSample {
  TSoftExt a;
  TSoftExt b;
  float f = 0;
  double d = 0;
  std::int64_t i = 0;
  std::uint64_t u = 0;
};

class TOperands {
 public:
  explicit TOperands(std::uint64_t seed) : Rng_(seed) {}

  TSample Next(TOp op) {
    TSample s;
    const unsigned cls = Class_++ % 9;
    switch (op) {
      case TOp::FromFloat: s.f = FloatOperand(cls); break;
      case TOp::FromDouble: s.d = DoubleOperand(cls); break;
      case TOp::FromInt64: s.i = static_cast<std::int64_t>(IntegerBits(cls)); break;
      case TOp::FromUint64: s.u = IntegerBits(cls); break;
      default:
        s.a = First(op, cls);
        s.b = Second(op, cls, s.a);
        if (Below(4) == 0) std::swap(s.a, s.b);
        if (op == TOp::Sqrt && Below(4) != 0) s.a = Abs(s.a);  // mostly roots, not faults
        break;
    }
    return s;
  }

  // --- the classes, each usable alone ---

  // Any 80-bit pattern, the exponents 0 and 0x7FFF (zeros, subnormals,
  // pseudo-denormals, infinities, NaNs and their invalid variants) and a
  // clear integer bit (unnormals) made frequent.
  TSoftExt RandomPattern() {
    std::uint64_t sig = Bits();
    std::uint16_t exp;
    switch (Below(6)) {
      case 0: exp = 0; break;
      case 1: exp = kMaxExponent; break;
      default: exp = static_cast<std::uint16_t>(Bits() & 0x7FFF); break;
    }
    switch (Below(6)) {
      case 0: sig &= ~(1ull << 63); break;                   // integer bit clear
      case 1: sig = (sig & (3ull << 62)) | (Bits() & 0xFF); break;  // few bits
      case 2: sig = (sig & (3ull << 62)); break;              // infinity, quiet NaN, zero
      default: break;
    }
    return Pack(Below(2) != 0, exp, sig);
  }

  // A normal value, uniform over the whole exponent range.
  TSoftExt Normal() {
    // One draw per statement: the order of a call's arguments is the
    // compiler's, and the samples must be the same everywhere.
    const bool negative = Below(2) != 0;
    const auto exp = static_cast<std::uint16_t>(1 + Below(0x7FFE));
    return Pack(negative, exp, Bits() | (1ull << 63));
  }

  // A normal value with the given unbiased exponent and a random significand
  // (often with few bits set), or a subnormal when the exponent is below the
  // normal range.
  TSoftExt WithExponent(int e) {
    std::uint64_t sig = Bits() | (1ull << 63);
    switch (Below(4)) {
      case 0: sig = (1ull << 63) | ShiftedBits(); break;
      case 1: sig = ~0ull - Below(256); break;
      case 2: sig = (1ull << 63) | Below(256); break;
      default: break;
    }
    return Scaled(Below(2) != 0, e, sig);
  }

  // Overflow edge: the largest exponents, significands near all ones.
  TSoftExt OverflowEdge() {
    const std::uint16_t exp = static_cast<std::uint16_t>(0x7FFC + Below(3));
    std::uint64_t sig = Below(2) ? ~0ull - Below(1024) : Bits() | (1ull << 63);
    return Pack(Below(2) != 0, exp, sig);
  }

  // Underflow edge: exponents 0 to 3, subnormals (and a few pseudo-denormals).
  TSoftExt UnderflowEdge() {
    const std::uint16_t exp = static_cast<std::uint16_t>(Below(4));
    std::uint64_t sig = ShiftedBits();
    if (exp != 0 || Below(16) == 0) sig |= 1ull << 63;
    else sig &= ~(1ull << 63);
    return Pack(Below(2) != 0, exp, sig);
  }

  // Small integers, integers near 2^53, 2^63 and 2^64, and halves between them.
  TSoftExt Integer() {
    static constexpr std::array<int, 5> kMagnitudes = {1, 12, 53, 63, 64};
    const int m = kMagnitudes[Below(kMagnitudes.size())];
    const std::uint64_t base = m >= 64 ? 0 : (1ull << m) - 1;
    const std::uint64_t off = Below(9);
    std::uint64_t n = Below(2) ? base + off : base - off;  // m = 64: wraps to near 2^64
    if (m <= 12) n = Below(1u << m);
    TSoftExt v = n == 0 ? Pack(false, 0, 0)
                        : Pack(false, static_cast<std::uint16_t>(kBias + std::bit_width(n) - 1),
                               n << (64 - std::bit_width(n)));
    if (m == 64 && Below(4) == 0) v = Pack(false, kBias + 64, 1ull << 63);  // 2^64
    // A half: n + 0.5 where representable.
    if (Below(3) == 0 && n != 0 && std::bit_width(n) < 64) {
      const int w = std::bit_width(n);
      v = Pack(false, static_cast<std::uint16_t>(kBias + w - 1), ((n << 1) | 1) << (64 - w - 1));
    }
    if (Below(2)) v = Neg(v);
    return v;
  }

  // The extended nearest 10^k, k over the whole range -4951..4932.
  TSoftExt PowerOfTen() {
    const std::vector<TSoftExt>& table = PowersOfTen();
    TSoftExt v = table[Below(table.size())];
    if (Below(4) == 0) v = Neg(v);
    return v;
  }

  // Near the edges of the single and double ranges: their largest finite,
  // the halfway point to the next power of two, their smallest normal and
  // subnormal, each moved by a few extended ulps.
  TSoftExt FloatEdge() {
    static constexpr std::array<std::pair<int, std::uint64_t>, 17> kEdges = {{
        // just below the smallest normal, rounding up to it: tiny before
        // rounding, not after
        {-127, 0xFFFFFF8000000000u},
        {-127, 0xFFFFFFFFFFFFFFFFu},
        {-127, 0xFFFFFF7FFFFFFFFFu},
        {-1023, 0xFFFFFFFFFFFFFC00u},
        {-1023, 0xFFFFFFFFFFFFFFFFu},
        {127, 0xFFFFFF0000000000u},  // FLT_MAX
        {127, 0xFFFFFF8000000000u},  // halfway FLT_MAX..2^128
        {128, 1ull << 63},           // 2^128
        {-126, 1ull << 63},          // FLT_MIN
        {-149, 1ull << 63},          // smallest float subnormal
        {-150, 1ull << 63},          // its half
        {-127, 0xFFFFFF0000000000u},  // largest float subnormal region
        {1023, 0xFFFFFFFFFFFFF800u},  // DBL_MAX
        {1023, 0xFFFFFFFFFFFFFC00u},  // halfway DBL_MAX..2^1024
        {-1022, 1ull << 63},          // DBL_MIN
        {-1074, 1ull << 63},          // smallest double subnormal
        {-1075, 1ull << 63},          // its half
    }};
    const auto& [e, sig] = kEdges[Below(kEdges.size())];
    std::uint64_t s = sig;
    switch (Below(3)) {
      case 0: s += Below(4); break;
      case 1: if (s > (1ull << 63) + 4) s -= Below(4); break;
      default: break;
    }
    return Scaled(Below(2) != 0, e, s);
  }

  // Zeros, infinities, NaNs of every kind, the invalid encodings, the
  // extremes of the range.
  TSoftExt Special() {
    static constexpr std::array<TSoftExt, 16> kSpecials = {
        Pack(false, 0, 0),
        Pack(true, 0, 0),
        Pack(false, kMaxExponent, 1ull << 63),                   // +inf
        Pack(true, kMaxExponent, 1ull << 63),                    // -inf
        kDefaultNaN,
        Pack(false, kMaxExponent, 0xC000000000000001u),          // quiet NaN
        Pack(false, kMaxExponent, 0x8000000000000001u),          // signalling NaN
        Pack(true, kMaxExponent, 0xA000000000000000u),           // signalling NaN
        Pack(false, kMaxExponent, 0),                            // pseudo-infinity
        Pack(false, kMaxExponent, 0x4000000000000000u),          // pseudo-NaN
        Pack(false, 1, 0x4000000000000000u),                     // unnormal
        Pack(false, 0, 0x8000000000000000u),                     // pseudo-denormal
        Pack(false, 0, 1),                                       // smallest subnormal
        Pack(false, 0x7FFE, ~0ull),                              // largest finite
        Pack(false, 1, 1ull << 63),                              // smallest normal
        Pack(false, kBias, 1ull << 63),                          // 1
    };
    TSoftExt v = kSpecials[Below(kSpecials.size())];
    if (Below(4) == 0) v = Neg(v);
    return v;
  }

  // --- the random source ---

  std::uint64_t Bits() { return Rng_(); }
  std::uint64_t Below(std::uint64_t n) { return Rng_() % n; }
  // Random bits shifted right by a random amount: the bits first.
  std::uint64_t ShiftedBits() {
    const std::uint64_t bits = Bits();
    return bits >> Below(64);
  }

  // sign * sig * 2^(e - 63), sig with its top bit set; rounded down (by
  // truncation) into a subnormal below the normal range, kept exact by the
  // callers that need it; clamped to the largest exponent.
  static TSoftExt Scaled(bool negative, int e, std::uint64_t sig) {
    int biased = e + kBias;
    if (biased >= kMaxExponent) return Pack(negative, 0x7FFE, sig);
    if (biased >= 1) return Pack(negative, static_cast<std::uint16_t>(biased), sig);
    const int shift = 1 - biased;
    return Pack(negative, 0, shift >= 64 ? 0 : sig >> shift);
  }

  static const std::vector<TSoftExt>& PowersOfTen() {
    static const std::vector<TSoftExt> table = [] {
      std::vector<TSoftExt> t;
      // By the software type itself, so that the operands are the same on
      // every processor: exact up to 10^27, then each product or quotient
      // rounded (within a few units of the nearest power), down to the
      // smallest subnormals and up to overflow.
      unsigned ignored = 0;
      const TSoftExt ten = FromInt64(10);
      std::vector<TSoftExt> below;
      for (TSoftExt v = FromInt64(1); !IsZero(v);) {
        v = Div(v, ten, ignored);
        below.push_back(v);
      }
      t.assign(below.rbegin(), below.rend());
      for (TSoftExt v = FromInt64(1); !IsInfinity(v); v = Mul(v, ten, ignored)) t.push_back(v);
      return t;
    }();
    return table;
  }

 private:
  TSoftExt Plain(unsigned cls) {
    switch (cls) {
      case 0: return RandomPattern();
      case 1: return Normal();
      case 2: return OverflowEdge();
      case 3: return UnderflowEdge();
      case 5: return Integer();
      case 6: return PowerOfTen();
      case 7: return FloatEdge();
      default: return Special();
    }
  }

  // Class 4 is the operation's own ties; the others take the plain classes.
  TSoftExt First(TOp op, unsigned cls) {
    if (cls == 4) {
      switch (op) {
        case TOp::Add:
        case TOp::Sub:
        case TOp::Mul:
        case TOp::Div:
        case TOp::Sqrt: return Normal();  // the second operand makes the tie
        case TOp::RoundToIntegral:
        case TOp::RoundToInt64: return IntegralTie();
        case TOp::ToFloat: return NarrowTie(24, -126, 127);
        case TOp::ToDouble: return NarrowTie(53, -1022, 1023);
        default: return Plain(Below(9));
      }
    }
    return Plain(cls);
  }

  TSoftExt Second(TOp op, unsigned cls, TSoftExt& a) {
    if (cls == 4) {
      switch (op) {
        case TOp::Add:
        case TOp::Sub: return Below(3) == 0 ? Near(a) : AddTie(a);
        case TOp::Equal:
        case TOp::Less:
        case TOp::LessEqual: return Near(a);
        case TOp::Mul: return MulTie(a);
        case TOp::Div: return DivTie(a);
        case TOp::Sqrt: a = SqrtNear(); return a;
        default: break;
      }
    }
    // The edge classes: for + - * /, a partner that puts the result at the
    // edge, not only the operands.
    if ((cls == 2 || cls == 3) && Below(2) == 0) {
      const int target = cls == 2 ? 16383 - static_cast<int>(Below(3))
                                  : -16382 - static_cast<int>(Below(70)) + 2;
      if (op == TOp::Mul) {
        const int ea = target / 2 + static_cast<int>(Below(8001)) - 4000;
        a = WithExponent(ea);
        return WithExponent(target - ea);
      }
      if (op == TOp::Div) {
        const int ea = target > 0 ? 1 + static_cast<int>(Below(16383))
                                  : -16382 + static_cast<int>(Below(16382 - 80));
        a = WithExponent(ea);
        return WithExponent(ea - target);
      }
    }
    if (Below(3) == 0) return Plain(cls);
    return Plain(static_cast<unsigned>(Below(9)));
  }

  // A neighbour of a: itself, its negation, a few units of its last place
  // away, or the next exponent with the low bits changed (a sum or a
  // difference that cancels; comparisons of near or equal values).
  TSoftExt Near(TSoftExt& a) {
    if (Below(4) == 0) a = Plain(static_cast<unsigned>(Below(9)));
    TSoftExt b = a;
    switch (Below(6)) {
      case 0: break;
      case 1: b = Neg(a); break;
      case 2: b.Significand += Below(5); break;
      case 3: b.Significand -= Below(5); break;
      case 4:
        b.Significand ^= ShiftedBits();
        b.Significand |= a.Significand & (1ull << 63);
        b.SignExponent = static_cast<std::uint16_t>(b.SignExponent + Below(3) - 1);
        break;
      default: {
        const std::uint64_t bits = Bits();
        b.Significand ^= bits >> (32 + Below(32));
        break;
      }
    }
    if (Below(2)) b = Neg(b);
    return b;
  }

  // b such that a + b falls on or next to a rounding boundary: an odd
  // multiple of a power of two just below a's last place (d = 1 is an exact
  // tie, 1.5 ulp when the multiple is 3, and so on).
  TSoftExt AddTie(TSoftExt& a) {
    if (ExponentOf(a) < 80) a = Pack(SignOf(a), static_cast<std::uint16_t>(80 + Below(0x7F00)), a.Significand);
    if (Below(4) == 0) a.Significand = ~0ull - Below(4);  // carries
    if (Below(4) == 0) a.Significand = (1ull << 63) | Below(4);  // borrows
    const int ulp = ExponentOf(a) - kBias - 63;
    const int d = 1 + static_cast<int>(Below(Below(2) ? 3 : 70));
    const std::uint64_t m = ShiftedBits() | 1;
    const int w = std::bit_width(m);
    return Scaled(Below(2) != 0, ulp - d + w - 1, m << (64 - w));
  }

  // b such that a * b is an odd integer of n bits: with n = 65 a normal
  // result is an exact tie; with fewer bits, placed where the subnormal
  // result keeps n - 1 bits, a tie in the gradual underflow.
  TSoftExt MulTie(TSoftExt& a) {
    if (Below(4) == 0) return MulAllOnes(a);
    const int n = Below(2) ? 65 : 2 + static_cast<int>(Below(64));
    const int nu = 1 + static_cast<int>(Below(n - 1 > 64 ? 64 : n - 1));
    const std::uint64_t u = nu == 1 ? 1 : ((1ull << (nu - 1)) | Bits() >> (65 - nu)) | 1;
    // v odd with u * v of exactly n bits.
    unsigned __int128 lo = static_cast<unsigned __int128>(1) << (n - 1);
    unsigned __int128 hi = (static_cast<unsigned __int128>(1) << n) - 1;
    unsigned __int128 vlo = (lo + u - 1) / u, vhi = hi / u;
    if (vhi > ~0ull) vhi = ~0ull;
    if (vlo > vhi) return Normal();
    std::uint64_t v = static_cast<std::uint64_t>(vlo + (Bits() % (vhi - vlo + 1)));
    if ((v & 1) == 0) v = v + 1 <= vhi ? v + 1 : v - 1;
    if (v < vlo || v == 0) return Normal();
    const int nv = std::bit_width(v);
    const unsigned __int128 product = static_cast<unsigned __int128>(u) * v;
    const int np = (product >> 64) != 0 ? 64 + std::bit_width(static_cast<std::uint64_t>(product >> 64))
                                        : std::bit_width(static_cast<std::uint64_t>(product));
    // Value exponents: a = u * 2^(ea - nu + 1), b = v * 2^(eb - nv + 1).
    int e;  // the product's exponent
    if (n == 65) e = static_cast<int>(Below(32760)) - 16380;
    else e = -16382 - 65 + np;  // subnormal keeping np - 1 bits
    const int ea = static_cast<int>(Below(2) ? Below(16000) : -static_cast<int>(Below(16000)));
    const int eb = e - (np - 1) - (ea - nu + 1) + nv - 1;
    if (eb < -16382 || eb > 16383) return Normal();
    a = Scaled(Below(2) != 0, ea, u << (64 - nu));
    return Scaled(Below(2) != 0, eb, v << (64 - nv));
  }

  // (2^k - 1) * (2^k + 1) = 2^2k - 1: more than 64 ones, rounding up to a
  // power of two; placed just below the smallest normal (tiny before
  // rounding, not after), just below the overflow threshold, or anywhere.
  TSoftExt MulAllOnes(TSoftExt& a) {
    const int k = 33 + static_cast<int>(Below(31));
    int e;  // the exponent of the power of two it rounds to
    switch (Below(3)) {
      case 0: e = -16382 - static_cast<int>(Below(3)); break;
      case 1: e = 16384 - static_cast<int>(Below(2)); break;
      default: e = static_cast<int>(Below(32000)) - 16000; break;
    }
    // a = (2^k - 1) * 2^(ea - k + 1) with ea = k - 1 + sa, b likewise with
    // (2^k + 1) = 2^k (1 + 2^-k): the product is just below 2^(sa + sb + 2k).
    const int sa = (e - 2 * k) / 2;
    const int sb = e - 2 * k - sa;
    a = Scaled(false, sa + k - 1, ((1ull << k) - 1) << (64 - k));
    const TSoftExt b = Scaled(Below(2) != 0, sb + k, ((1ull << k) + 1) << (63 - k));
    return b;
  }

  // Division: a normal quotient is never exactly halfway; exact quotients,
  // small-integer ratios (1/3, 7/10, ...), and ties in the gradual underflow
  // (a = q * b with q odd of n bits landing where n - 1 bits are kept).
  TSoftExt DivTie(TSoftExt& a) {
    switch (Below(3)) {
      case 0: {  // small integer ratio
        const std::uint64_t p = 1 + Below(1000), q = 1 + Below(1000);
        const int e = static_cast<int>(Below(2) ? Below(16000) : -static_cast<int>(Below(16000)));
        a = Scaled(Below(2) != 0, e + std::bit_width(p) - 1, p << (64 - std::bit_width(p)));
        const bool negative = Below(2) != 0;
        return Scaled(negative, std::bit_width(q) - 1 + static_cast<int>(Below(5)),
                      q << (64 - std::bit_width(q)));
      }
      default: {
        const int nb = 1 + static_cast<int>(Below(32));
        const std::uint64_t b = nb == 1 ? 1 : ((1ull << (nb - 1)) | (Bits() >> (65 - nb))) | 1;
        const int nq = 1 + static_cast<int>(Below(64 - nb + 1));
        const std::uint64_t q = nq == 1 ? 1 : ((1ull << (nq - 1)) | (Bits() >> (65 - nq))) | 1;
        const std::uint64_t prod = q * b;
        const int np = std::bit_width(prod);
        // quotient exponent: normal anywhere, or subnormal keeping nq - 1 bits
        const int eq = Below(2) ? static_cast<int>(Below(32000)) - 16000 : -16382 - 65 + nq;
        const int eb = static_cast<int>(Below(2) ? Below(8000) : -static_cast<int>(Below(8000)));
        // a = q * b: value exponent of q is eq, of b is eb; product exponent:
        const int ea = eq + eb + (np - nq - nb + 1);
        if (ea < -16382 || ea > 16383) return Normal();
        a = Scaled(Below(2) != 0, ea, prod << (64 - np));
        return Scaled(Below(2) != 0, eb, b << (64 - nb));
      }
    }
  }

  // Exact squares and their neighbours (a normal root is never halfway).
  TSoftExt SqrtNear() {
    const std::uint64_t r = (1ull << 31) | Bits() >> 33;
    std::uint64_t sq = r * r;
    switch (Below(3)) {
      case 0: sq += 1; break;
      case 1: sq -= 1; break;
      default: break;
    }
    const int w = std::bit_width(sq);
    const int e = 2 * (static_cast<int>(Below(16000)) - 8000) + w - 1;
    return Scaled(Below(4) == 0, e, sq << (64 - w));
  }

  // x.5, integers and their neighbours, from below 1 to beyond 2^64.
  TSoftExt IntegralTie() {
    const int e = static_cast<int>(Below(70)) - 3;  // value exponent
    std::uint64_t sig = Bits() | (1ull << 63);
    if (e >= 0 && e < 63) {
      const int frac = 63 - e;  // fraction bits in the significand
      const std::uint64_t mask = (1ull << frac) - 1;
      switch (Below(4)) {
        case 0: sig = (sig & ~mask) | (1ull << (frac - 1)); break;  // x.5
        case 1: sig &= ~mask; break;                                 // integer
        case 2: sig = (sig & ~mask) | (1ull << (frac - 1)) | 1; break;
        default: break;
      }
    } else if (e >= 63 && Below(2)) {
      sig = (1ull << 63) | Below(3);
    } else if (e == -1 && Below(2)) {
      sig = 1ull << 63;  // 0.5
    }
    return Scaled(Below(2) != 0, e, sig);
  }

  // Halfway (or next to it) between two neighbours of a p-bit format with
  // the given exponent range, including its subnormals (fewer bits kept).
  TSoftExt NarrowTie(int p, int emin, int emax) {
    const int e = emin - p - 1 + static_cast<int>(Below(emax - emin + p + 3));
    const int kept = e >= emin ? p : p - (emin - e);  // bits the target keeps
    std::uint64_t sig = Bits() | (1ull << 63);
    if (kept >= 0 && kept < 64) {
      const int drop = 64 - kept;  // bits below the target's last place
      const std::uint64_t mask = drop >= 64 ? ~0ull : (1ull << drop) - 1;
      switch (Below(4)) {
        case 0: sig = (sig & ~mask) | (1ull << (drop - 1)); break;  // tie
        case 1: sig = ((sig & ~mask) | (1ull << (drop - 1))) + (Below(2) ? 1 : -1); break;
        case 2: sig &= ~mask; break;  // exact
        default: break;
      }
      sig |= 1ull << 63;
    }
    return Scaled(Below(2) != 0, e, sig);
  }

  float FloatOperand(unsigned cls) {
    std::uint32_t bits = static_cast<std::uint32_t>(Bits());
    switch (cls % 4) {
      case 0: break;  // any pattern
      case 1: bits = (bits & 0x807FFFFFu) | (Below(2) ? 0u : 0x7F800000u); break;  // subnormals, NaNs
      case 2: bits = (bits & 0x80000000u) | static_cast<std::uint32_t>(Below(4)) |
                     (Below(2) ? 0x7F7FFFFCu : 0u); break;  // edges
      default: bits = (bits & 0x80000000u) | (Below(2) ? 0x7FC00000u : 0x7F800001u); break;
    }
    return std::bit_cast<float>(bits);
  }

  double DoubleOperand(unsigned cls) {
    std::uint64_t bits = Bits();
    switch (cls % 4) {
      case 0: break;
      case 1: bits = (bits & 0x800FFFFFFFFFFFFFu) | (Below(2) ? 0u : 0x7FF0000000000000u); break;
      case 2: bits = (bits & 0x8000000000000000u) | Below(4) |
                     (Below(2) ? 0x7FEFFFFFFFFFFFFCu : 0u); break;
      default: bits = (bits & 0x8000000000000000u) |
                      (Below(2) ? 0x7FF8000000000000u : 0x7FF0000000000001u); break;
    }
    return std::bit_cast<double>(bits);
  }

  std::uint64_t IntegerBits(unsigned cls) {
    switch (cls % 4) {
      case 0: return Bits();
      case 1: return ShiftedBits();
      case 2: {
        static constexpr std::array<std::uint64_t, 5> kBases = {
            0, 1ull << 53, 1ull << 63, ~0ull, 1ull << 62};
        const std::uint64_t base = kBases[Below(kBases.size())];
        return base + Below(9) - 4;
      }
      default: return -ShiftedBits();
    }
  }

  std::mt19937_64 Rng_;
  unsigned Class_ = 0;
};

// Operands as a computation of moderate numbers meets them: normal values of
// exponents within 2^-80 .. 2^80, the second within 0 to 130 binades of the
// first (the alignments of an addition, from none to beyond the 64 bits and
// the extra word), of either sign, with a full significand, with the 24 or 53
// bits of a float or a double, or a few units from the first (cancellation);
// now and then a zero. Where the general classes are spread over the whole
// range, these are where the common cases of each operation lie.
class TModerateOperands {
 public:
  explicit TModerateOperands(std::uint64_t seed) : Rng_(seed) {}

  TSample Next(TOp) {
    TSample s;
    const int ea = static_cast<int>(Below(161)) - 80;
    s.a = Value(ea);
    const int d = static_cast<int>(Below(131));
    const int eb = Below(2) ? ea - d : ea + d;
    switch (Below(8)) {
      case 0:  // a few units of the last place from a, or from -a
        s.b = s.a;
        s.b.Significand += Below(9) - 4;
        s.b.Significand |= 1ull << 63;
        if (Below(2)) s.b = Neg(s.b);
        break;
      case 1: s.b = Pack(Below(2) != 0, 0, 0); break;
      default: s.b = Value(eb); break;
    }
    if (Below(2)) std::swap(s.a, s.b);
    return s;
  }

 private:
  TSoftExt Value(int e) {
    std::uint64_t sig = Rng_() | (1ull << 63);
    switch (Below(4)) {
      case 0: sig &= ~((1ull << 40) - 1); break;  // a float's 24 bits
      case 1: sig &= ~((1ull << 11) - 1); break;  // a double's 53 bits
      default: break;
    }
    return Pack(Below(2) != 0, static_cast<std::uint16_t>(kBias + e), sig);
  }
  std::uint64_t Below(std::uint64_t n) { return Rng_() % n; }

  std::mt19937_64 Rng_;
};

}  // namespace goniogrid::x87::proof
