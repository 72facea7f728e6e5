#include "extended_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

namespace goniogrid::reference {
namespace {

constexpr int kMaxBits = 16384;  // every finite value is below 2^16384

int BitLength(std::uint64_t v) {
  int n = 0;
  for (; v != 0; v >>= 1) ++n;
  return n;
}

void Require(bool condition, const char* what) {
  if (!condition) throw std::logic_error(what);
}

// floor(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// An integer value, exactly (its exponent may be negative with zero bits
// below the point).
TBigInt IntegerOf(const TExt& v) {
  const TBigInt m(v.Significand);
  return v.Exponent >= 0 ? m.ShiftedLeft(v.Exponent) : m.ShiftedRight(-v.Exponent);
}

// Rounds a non-negative value to an integer, ties to even; must be below 2^64.
std::uint64_t RoundToInteger(const TExt& v) {
  Require(!v.Infinite, "infinite");
  if (v.Exponent >= 0) {
    Require(BitLength(v.Significand) + v.Exponent <= 64, "integer too large");
    return v.Significand << v.Exponent;
  }
  const TBigInt m(v.Significand);
  const int drop = -v.Exponent;
  std::uint64_t r = m.ShiftedRight(drop).Low64();
  const bool half = m.Bit(drop - 1);
  const bool rest = m.AnyBitBelow(drop - 1);
  if (half && (rest || (r & 1) != 0)) ++r;
  return r;
}

}  // namespace

TExt FromLongDouble(long double v) {
  unsigned char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof bytes);
  TExt r;
  std::memcpy(&r.Significand, bytes, 8);
  const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
  const int biased = static_cast<int>(top & 0x7FFF);
  r.Negative = (top & 0x8000) != 0;
  r.Infinite = biased == 0x7FFF;
  r.Exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
  return r;
}

long double ToLongDouble(const TExt& v) {
  long double r =
      v.Infinite ? HUGE_VALL : std::ldexp(static_cast<long double>(v.Significand), v.Exponent);
  return v.Negative ? -r : r;
}

bool SameValue(const TExt& a, const TExt& b) {
  if (a.Negative != b.Negative || a.Infinite != b.Infinite) return false;
  if (a.Infinite) return true;
  if (a.Significand == 0 || b.Significand == 0) return a.Significand == b.Significand;
  return a.Significand == b.Significand && a.Exponent == b.Exponent;
}

TExt Round(const TBigInt& q, int exponent, bool sticky) {
  TExt r;
  if (q.IsZero()) {
    Require(!sticky, "too few bits");
    r.Exponent = kMinExponent;
    return r;
  }
  const int length = q.BitLength();
  const int top = length - 1 + exponent;  // q * 2^exponent lies in [2^top, 2^(top+1))
  const int last = std::max(top - 63, kMinExponent);
  const int drop = last - exponent;
  r.Exponent = last;
  if (drop <= 0) {
    Require(!sticky, "too few bits");
    r.Significand = q.ShiftedLeft(-drop).Low64();
  } else {
    r.Significand = q.ShiftedRight(drop).Low64();
    const bool half = q.Bit(drop - 1);
    const bool rest = sticky || q.AnyBitBelow(drop - 1);
    if (half && (rest || (r.Significand & 1) != 0)) {
      if (++r.Significand == 0) {
        r.Significand = std::uint64_t{1} << 63;
        ++r.Exponent;
      }
    }
  }
  if (BitLength(r.Significand) + r.Exponent > kMaxBits) {
    r.Infinite = true;
    r.Significand = 0;
  }
  return r;
}

TExt RoundDecimal(const TBigInt& n, int power10, int power2) {
  if (power10 >= 0) {
    TBigInt q = n;
    for (int k = power10; k > 0; k -= std::min(k, 19)) {
      std::uint64_t f = 1;
      for (int i = 0; i < std::min(k, 19); ++i) f *= 10;
      q.Multiply(f);
    }
    return Round(q, power2, false);
  }
  // n * 2^shift / 10^-power10 with enough quotient bits for the rounding.
  const int k = -power10;
  const int shift = std::max(0, 70 + (k * 3322 + 999) / 1000 - n.BitLength());
  TBigInt q = n.ShiftedLeft(shift);
  bool sticky = false;
  for (int left = k; left > 0; left -= std::min(left, 19)) {
    std::uint64_t d = 1;
    for (int i = 0; i < std::min(left, 19); ++i) d *= 10;
    sticky = q.Divide(d) != 0 || sticky;
  }
  return Round(q, power2 - shift, sticky);
}

TExt Multiply(const TExt& a, const TExt& b) {
  Require(!a.Infinite && !b.Infinite, "finite operands only");
  TBigInt q(a.Significand);
  q.Multiply(b.Significand);
  return Round(q, a.Exponent + b.Exponent, false);
}

TExt Divide(const TExt& a, const TExt& b) {
  Require(!a.Infinite && !b.Infinite && b.Significand != 0, "finite operands only");
  const int shift = 130 + (64 - BitLength(a.Significand));
  TBigInt q = TBigInt(a.Significand).ShiftedLeft(shift);
  const bool sticky = q.Divide(b.Significand) != 0;
  return Round(q, a.Exponent - shift - b.Exponent, sticky);
}

const TExt& Pow10Extended(int n) {
  static std::map<int, TExt> cache;
  auto it = cache.find(n);
  if (it == cache.end()) it = cache.emplace(n, Round(Pow10(n), 0, false)).first;
  return it->second;
}

TExt ScaleByPow10(const TExt& v, int p) {
  if (p == 0) return v;
  TExt r;
  if (p >= 5120) {
    r.Infinite = true;
    return r;
  }
  if (p <= -5120) {
    r.Exponent = kMinExponent;
    return r;
  }
  const int k = p > 0 ? p : -p;
  int steps[3] = {k % 32, 32 * ((k / 32) % 16), 512 * (k / 512)};
  r = v;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && steps[i] == 0) continue;
    if (r.Infinite) return r;
    if (r.Significand == 0) return r;
    const TExt& t = Pow10Extended(steps[i]);
    r = p > 0 ? Multiply(r, t) : Divide(r, t);
  }
  return r;
}

std::optional<TExt> TextToNumber(const TDecimalText& text) {
  // N = N * 10, then N = N + digit, each rounded to extended.
  TExt n = Round(TBigInt(), 0, false);
  for (const char c : text.Digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (n.Significand == 0) {
      n = Round(TBigInt(digit), 0, false);
      continue;
    }
    TBigInt product(n.Significand);
    product.Multiply(10);
    n = Round(product, n.Exponent, false);
    if (n.Infinite) return std::nullopt;
    // With its last bit worth 2^5 or more, N + digit (digit < 2^4) lies
    // within half a unit of N and rounds back to it; below that N is an
    // integer under 2^69 and the sum is rounded as it stands.
    if (digit == 0 || n.Exponent >= 5) continue;
    TBigInt sum = IntegerOf(n);
    sum.Add(digit);
    n = Round(sum, 0, false);
  }
  TExt v = ScaleByPow10(n, text.Exponent - text.FractionDigits);
  if (v.Infinite) return std::nullopt;
  v.Negative = text.Negative;
  return v;
}

std::string NumberToText(const TExt& v) {
  const bool normal = !v.Infinite && (v.Significand >> 63) != 0;
  if (v.Infinite) return v.Negative ? "-INF" : "INF";
  if (!normal) return "0";

  // Step one: 18 digits with ties to even, then 15 half up.
  const int b = v.Exponent + 63;  // |v| lies in [2^b, 2^(b+1))
  int e = static_cast<int>(FloorDiv(std::int64_t{b} * 19728, 65536)) + 1;
  TExt magnitude = v;
  magnitude.Negative = false;
  std::uint64_t digits18 = RoundToInteger(ScaleByPow10(magnitude, 18 - e));
  constexpr std::uint64_t kPow18 = 1'000'000'000'000'000'000u;
  if (digits18 >= kPow18) {
    TExt whole = Round(TBigInt(digits18), 0, false);
    digits18 = RoundToInteger(Divide(whole, Pow10Extended(1)));
    ++e;
  }
  Require(digits18 < kPow18, "more than 18 digits");
  std::string digits = std::to_string(digits18);
  digits.insert(0, 18 - digits.size(), '0');

  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits = "1";
      ++e;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // Step two: layout.
  std::string text = v.Negative ? "-" : "";
  const int n = static_cast<int>(digits.size());
  if (e >= -3 && e <= 15) {
    if (e >= 1) {
      if (n <= e) {
        text += digits + std::string(e - n, '0');
      } else {
        text += digits.substr(0, e) + "." + digits.substr(e);
      }
    } else {
      text += "0." + std::string(-e, '0') + digits;
    }
  } else {
    text += digits.substr(0, 1);
    if (n > 1) text += "." + digits.substr(1);
    text += "E";
    if (e - 1 < 0) text += "-";
    text += std::to_string(std::abs(e - 1));
  }
  return text;
}

}  // namespace goniogrid::reference
