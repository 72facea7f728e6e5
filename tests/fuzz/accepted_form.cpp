#include "accepted_form.h"

namespace goniogrid::fuzz {
namespace {

constexpr std::int64_t kSafeDecades = 4900;      // 10^4900 is far below the largest value
constexpr std::int64_t kOverflowDecades = 4933;  // 10^4933 is far above it

class TReader {
 public:
  explicit TReader(const std::u16string& text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  bool Take(char16_t c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // The value of the next code unit if it is an ASCII digit, else -1.
  int Digit() const {
    if (AtEnd() || text_[pos_] < u'0' || text_[pos_] > u'9') return -1;
    return text_[pos_] - u'0';
  }
  void Skip() { ++pos_; }

 private:
  const std::u16string& text_;
  std::size_t pos_ = 0;
};

}  // namespace

TAcceptedForm ReadForm(const std::u16string& text, char16_t separator) {
  TAcceptedForm form;
  TReader r(text);
  while (r.Take(u' ')) {
  }
  if (r.Take(u'-')) {
    form.Negative = true;
  } else {
    r.Take(u'+');
  }

  // Mantissa: digits, an optional separator, digits; one digit or the
  // separator at least.
  std::int64_t digits = 0;
  std::int64_t fraction = 0;
  std::int64_t first_nonzero = -1;  // index of the first non-zero digit
  bool separator_seen = false;
  for (;;) {
    const int d = r.Digit();
    if (d >= 0) {
      if (d != 0 && first_nonzero < 0) first_nonzero = digits;
      ++digits;
      form.Digits += static_cast<char>('0' + d);
      if (separator_seen) ++fraction;
      r.Skip();
    } else if (!separator_seen && r.Take(separator)) {
      separator_seen = true;
    } else {
      break;
    }
  }
  if (digits == 0 && !separator_seen) return form;

  // Exponent: a letter, a sign, digits; a digit that comes when the value
  // read is 500 or more is left over.
  std::int64_t exponent = 0;
  if (r.Take(u'E') || r.Take(u'e')) {
    const bool negative = r.Take(u'-');
    if (!negative) r.Take(u'+');
    while (r.Digit() >= 0) {
      if (exponent >= 500) return form;
      exponent = exponent * 10 + r.Digit();
      r.Skip();
    }
    if (negative) exponent = -exponent;
  }

  while (r.Take(u' ')) {
  }
  if (!r.AtEnd()) return form;

  form.Valid = true;
  form.Zero = first_nonzero < 0;
  form.Power = exponent - fraction;
  form.FractionDigits = fraction;
  form.Exponent = exponent;
  if (!form.Zero) {
    form.Significant = digits - first_nonzero;
    form.MagnitudeLow = form.Significant - 1 + form.Power;
  }
  return form;
}

bool SurelyInRange(const TAcceptedForm& form) {
  return form.Valid &&
         (form.Zero || (form.Significant <= kSafeDecades && form.MagnitudeLow + 1 <= kSafeDecades));
}

bool SurelyOverflows(const TAcceptedForm& form) {
  return form.Valid && !form.Zero &&
         (form.Significant - 1 >= kOverflowDecades || form.MagnitudeLow >= kOverflowDecades);
}

}  // namespace goniogrid::fuzz
