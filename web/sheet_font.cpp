/*
 * Measures text the way the sheet's font table records it, in 64ths of a unit. Find picks a size
 * by its exact point size, and Glyph looks a character up by binary search in that size's sorted
 * glyph table. Advance splits the text into script runs with Runs and sums RunAdvance over them.
 * Each run adds its shaped glyph advances plus the kerning of neighbouring pairs inside it. Elided
 * cuts the text from the end behind an ellipsis until it fits.
 */
#include "web/sheet_font.h"

#include <algorithm>
#include <cmath>

namespace goniogrid::web {

// 1 for Latin letters (ASCII, the two ordinal indicators, U+00C0 to U+024F without × and ÷), 2 for
// the Greek block without two punctuation points, 3 for Cyrillic up to U+052F.
int ScriptOf(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == 0xAA || c == 0xBA ||
      (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
    return 1;
  if (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) return 2;
  if (c >= 0x400 && c <= 0x52F) return 3;
  return 0;
}

// The match is exact on the double, so Find(6.5) finds a 6.5 entry but Find(6.4999) finds none.
const TSheetFontSize* TSheetFont::Find(double point_size) {
  for (std::size_t i = 0; i < kSheetFontSizeCount; ++i)
    if (kSheetFontSizes[i].PointSize == point_size) return &kSheetFontSizes[i];
  return nullptr;
}

const TSheetGlyph* TSheetFont::Glyph(char16_t c) const {
  const TSheetGlyph* end = size_->Glyphs + size_->GlyphCount;
  const TSheetGlyph* found = std::lower_bound(
      size_->Glyphs, end, c, [](const TSheetGlyph& g, char16_t key) { return g.Char < key; });
  if (found != end && found->Char == c) return found;
  // The fallback recurses at most once: when '0' itself is missing, the result is nullptr and the
  // character adds no advance.
  if (c != u'0') return Glyph(u'0');
  return nullptr;
}

std::vector<std::size_t> TSheetFont::Runs(std::u16string_view text) {
  std::vector<std::size_t> starts{0};
  int script = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int next = ScriptOf(text[i]);
    // Example "12 АБ cd": the digits keep script 0, 'А' at 3 sets script 3 without a new start,
    // and 'c' at 6 pushes 6, giving {0,6}.
    if (next == 0 || next == script) continue;
    if (script != 0 && i > 0) starts.push_back(i);
    script = next;
  }
  return starts;
}

std::int64_t TSheetFont::RunAdvance(std::u16string_view run) const {
  std::int64_t sum = 0;
  const TSheetKern* kerns_end = size_->Kerns + size_->KernCount;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const TSheetGlyph* glyph = Glyph(run[i]);
    if (glyph) sum += glyph->Shaped;
    if (i + 1 == run.size()) break;
    const std::pair<char16_t, char16_t> pair(run[i], run[i + 1]);
    // Kerns must be sorted by First, then Second, for this search.
    const TSheetKern* kern = std::lower_bound(
        size_->Kerns, kerns_end, pair, [](const TSheetKern& k, const auto& key) {
          return std::pair(k.First, k.Second) < key;
        });
    if (kern != kerns_end && kern->First == pair.first && kern->Second == pair.second)
      sum += kern->Adjust;
  }
  return sum;
}

double TSheetFont::Advance(std::u16string_view text) const {
  const std::vector<std::size_t> starts = Runs(text);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    sum += RunAdvance(text.substr(starts[i], end - starts[i]));
  }
  // The integers are summed before the one division, so rounding happens only once.
  return static_cast<double>(sum) / 64;
}

double TSheetFont::CharAdvance(char16_t c) const {
  const TSheetGlyph* glyph = Glyph(c);
  // Uses the unshaped Advance, where Advance(text) uses Shaped.
  return glyph ? glyph->Advance / 64.0 : 0;
}

std::u16string TSheetFont::Elided(std::u16string_view text, double width) const {
  if (Advance(text) <= width) return std::u16string(text);
  std::u16string kept;
  // Counting n down makes the first cut that fits the longest one; n 0 tries the ellipsis alone,
  // and when even that is too wide the result is empty.
  for (std::size_t n = text.size(); n-- > 0;) {
    // A surrogate pair is kept whole or not at all.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00) continue;
    std::u16string cut = std::u16string(text.substr(0, n)) + u'\u2026';
    if (Advance(cut) <= width) return cut;
  }
  return {};
}

}  // namespace goniogrid::web
