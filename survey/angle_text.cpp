#include "survey/angle_text.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/decimal_bits.h"

namespace goniogrid::survey {
namespace {

enum TUnit { kNone = -1, kDegrees = 0, kMinutes = 1, kSeconds = 2 };

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The unit that starts at text[i], and how many characters it takes.
TUnit UnitAt(std::u16string_view text, size_t i, size_t& length) {
  length = 1;
  switch (text[i]) {
    case u'\u00B0':  // °
    case u'\u00BA':  // º
    case u'd':
      return kDegrees;
    case u'\'':
      if (i + 1 < text.size() && text[i + 1] == u'\'') {
        length = 2;
        return kSeconds;
      }
      return kMinutes;
    case u'\u2032':  // ′
      if (i + 1 < text.size() && text[i + 1] == u'\u2032') {
        length = 2;
        return kSeconds;
      }
      return kMinutes;
    case u'\u2019':  // ’
    case u'm':
      return kMinutes;
    case u'"':
    case u'\u2033':  // ″
    case u'\u201D':  // ”
    case u's':
      return kSeconds;
    default:
      return kNone;
  }
}

struct TPart {
  ext::Ext Value = 0;
  bool Fraction = false;
  TUnit Unit = kNone;
};

}  // namespace

std::optional<ext::Ext> ParseAngle(std::u16string_view text) {
  return ReadAngleText(text).Degrees;
}

TAngleRead ReadAngleText(std::u16string_view text) {
  const auto fail = [](TAngleProblem problem) { return TAngleRead{std::nullopt, problem}; };
  const TAngleRead not_angle = fail(TAngleProblem::NotAngle);
  size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skip_blanks();
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+' || text[i] == u'\u2212')) {
    negative = text[i] != u'+';
    ++i;
  }
  std::vector<TPart> parts;
  while (true) {
    skip_blanks();
    if (i == text.size()) break;
    // A number: digits, optionally "." and more digits; at least one digit.
    std::string number;
    bool fraction = false;
    while (i < text.size() && IsDigit(text[i])) number += static_cast<char>(text[i++]);
    if (i < text.size() && text[i] == u'.') {
      fraction = true;
      number += '.';
      ++i;
      while (i < text.size() && IsDigit(text[i])) number += static_cast<char>(text[i++]);
    }
    if (number.empty() || number == ".") return not_angle;
    TPart part;
    part.Fraction = fraction;
    const std::optional<x87::TSoftExt> value = DecimalBits(number);
    if (!value) return not_angle;
    part.Value = ext::FromBits(value->SignExponent, value->Significand);
    skip_blanks();
    if (i < text.size()) {
      size_t length = 0;
      part.Unit = UnitAt(text, i, length);
      if (part.Unit != kNone) i += length;
    }
    parts.push_back(part);
    // Two numbers need a unit or a blank between them; the blank was skipped,
    // so anything else here that is not a digit is not part of an angle.
    if (parts.size() > 3) return fail(TAngleProblem::TooManyNumbers);
    if (i < text.size() && part.Unit == kNone && !IsBlank(text[i - 1])) return not_angle;
  }
  if (parts.empty()) return not_angle;

  ext::Ext degrees = 0;
  int previous = kNone;
  for (size_t k = 0; k < parts.size(); ++k) {
    const TPart& part = parts[k];
    const int unit = part.Unit == kNone ? previous + 1 : part.Unit;
    if (unit > kSeconds || unit <= previous) return fail(TAngleProblem::UnitOrder);
    if (part.Fraction && k + 1 < parts.size()) return fail(TAngleProblem::EarlyFraction);
    if (previous != kNone && unit != kDegrees && !(part.Value < 60))
      return fail(unit == kMinutes ? TAngleProblem::Minutes : TAngleProblem::Seconds);
    static constexpr ext::Ext kPer[] = {1, 60, 3600};
    degrees += part.Value / kPer[unit];
    previous = unit;
  }
  if (!ext::isfinite(degrees)) return not_angle;
  return TAngleRead{negative ? -degrees : degrees, TAngleProblem::None};
}

std::u16string DmsText(ext::Ext degrees, int decimals) {
  ext::Ext scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  // Whole units of the last decimal of the second, so that rounding carries.
  const ext::Ext units = ext::round(ext::fabs(degrees) * 3600 * scale);
  if (!(units < ext::Ext(9.0e18))) return u"?";
  const auto total = static_cast<std::int64_t>(units);
  const auto per_second = static_cast<std::int64_t>(scale);
  const std::int64_t whole_seconds = total / per_second;
  const std::int64_t rest = total % per_second;
  const std::int64_t d = whole_seconds / 3600;
  const std::int64_t m = whole_seconds / 60 % 60;
  const std::int64_t s = whole_seconds % 60;
  std::u16string text;
  if (degrees < 0 && total != 0) text += u'-';
  const auto append = [&text](std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    text.append(digits.begin(), digits.end());
  };
  append(d, 1);
  text += u'\u00B0';
  append(m, 2);
  text += u'\u2032';
  append(s, 2);
  if (decimals > 0) {
    text += u'.';
    append(rest, decimals);
  }
  text += u'\u2033';
  return text;
}

}  // namespace goniogrid::survey
