/*
 * Holds the font the page measured and answers text widths with it. Read parses the page's three
 * texts into a table of advances for each character plus six heights. Scaled copies the table at
 * another size. The measuring methods add up advances and cut a text to a width with an ellipsis.
 * A character not in the table advances as '0' does, or 0.6 of the size when '0' was not measured.
 */
#include "web/page_font.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace goniogrid::web {
namespace {

// Blank-separated decimal numbers, each finite and not negative.
std::optional<std::vector<double>> Numbers(std::u16string_view text) {
  std::vector<double> numbers;
  size_t at = 0;
  while (at < text.size()) {
    // Runs of blanks are skipped, so leading, trailing and repeated blanks add no number. An empty
    // or all-blank text gives an empty list.
    if (text[at] == u' ') {
      ++at;
      continue;
    }
    std::string word;
    for (; at < text.size() && text[at] != u' '; ++at) {
      const char16_t c = text[at];
      // Only digits, '.', 'e', 'E' and the signs are let through. Words such as "inf", "nan" or
      // hex are refused before strtod sees them.
      if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'-' ||
            c == u'+'))
        return std::nullopt;
      word += static_cast<char>(c);
    }
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // strtod must use the whole word. "1.5e" stops before the 'e' and "1-2" before "-2", so both
    // are refused. "-3" parses but is refused as negative.
    if (end != word.c_str() + word.size() || !std::isfinite(value) || value < 0)
      return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

}  // namespace

std::optional<TPageFont> TPageFont::Read(std::u16string_view chars, std::u16string_view advances,
                                         std::u16string_view metrics) {
  const auto widths = Numbers(advances);
  const auto sizes = Numbers(metrics);
  // There must be one advance for each UTF-16 unit of chars, exactly six metrics, and a positive
  // size. Scaled later divides by that size.
  if (!widths || !sizes || widths->size() != chars.size() || sizes->size() != 6 ||
      !((*sizes)[0] > 0))
    return std::nullopt;
  TPageFont font;
  // A character listed twice keeps the later advance.
  for (size_t i = 0; i < chars.size(); ++i) font.advances_[chars[i]] = (*widths)[i];
  const auto zero = font.advances_.find(u'0');
  // With no '0' among the characters and a size of 16, unmeasured characters advance 9.6.
  font.fallback_ = zero != font.advances_.end() ? zero->second : (*sizes)[0] * 0.6;
  font.size_ = (*sizes)[0];
  font.ascent_ = (*sizes)[1];
  font.descent_ = (*sizes)[2];
  font.height_ = (*sizes)[3];
  font.line_spacing_ = (*sizes)[4];
  font.x_height_ = (*sizes)[5];
  return font;
}

TPageFont TPageFont::Scaled(double size) const {
  TPageFont font = *this;
  // Every length scales by the same ratio. From size 16 to 8, k is 0.5 and an advance of 9.6
  // becomes 4.8.
  const double k = size / size_;
  for (auto& [c, advance] : font.advances_) advance *= k;
  font.fallback_ *= k;
  font.size_ = size;
  font.ascent_ *= k;
  font.descent_ *= k;
  font.height_ *= k;
  font.line_spacing_ *= k;
  font.x_height_ *= k;
  return font;
}

double TPageFont::CharAdvance(char16_t c) const {
  const auto found = advances_.find(c);
  return found != advances_.end() ? found->second : fallback_;
}

double TPageFont::Advance(std::u16string_view text) const {
  double sum = 0;
  for (char16_t c : text) sum += CharAdvance(c);
  return sum;
}

std::u16string TPageFont::Elided(std::u16string_view text, double width) const {
  // A text that fits is returned whole, with no ellipsis.
  if (Advance(text) <= width) return std::u16string(text);
  const double ellipsis = CharAdvance(u'\u2026');
  double used = 0;
  size_t kept = 0;
  // Characters are kept while they and the ellipsis still fit. With width 30, an ellipsis of 6 and
  // advances of 10, two are kept (20 + 6 ≤ 30); a third would make 36.
  while (kept < text.size() && used + CharAdvance(text[kept]) + ellipsis <= width)
    used += CharAdvance(text[kept++]);
  // A surrogate pair is kept whole or not at all.
  if (kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] < 0xDC00) --kept;
  // When the ellipsis alone is wider than the width, nothing at all is shown.
  if (ellipsis > width) return {};
  return std::u16string(text.substr(0, kept)) + u'\u2026';
}

}  // namespace goniogrid::web
