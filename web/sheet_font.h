// The sheets' font, DejaVu Sans, as Qt measures it on the SVG sheet (72
// units to the inch) at the sizes the sheets write in: a table of what Qt
// reports (web/sheet_font_table.cpp, made by tests/picture/make_sheet_font
// and checked against Qt by tests/picture/goniogrid_sheet_font_test), so
// that the page lays out the sheet's labels as goniogrid-cli does.
//
// Qt lays a text out in runs of one script (Latin, Cyrillic, Greek; the
// digits, blanks and signs go with the run before them, or the first run),
// shapes each run on its own (pairs of its characters kerned) and adds the
// advances in 64ths of a unit; a run never kerns with the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plot/text_measure.h"

namespace goniogrid::web {

// Lengths in 64ths of a unit, as Qt keeps them.
struct TSheetGlyph {
  char16_t Char;
  std::int32_t Advance;  // the character alone, unshaped
  std::int32_t Shaped;   // the character shaped as a text of its own
};

struct TSheetKern {
  char16_t First, Second;
  std::int32_t Adjust;  // what the pair advances beyond its two characters
};

struct TSheetFontSize {
  double PointSize;
  std::int32_t Ascent, Descent, Height, LineSpacing, XHeight;
  const TSheetGlyph* Glyphs;  // in the order of their characters
  std::size_t GlyphCount;
  const TSheetKern* Kerns;  // in the order of their pairs
  std::size_t KernCount;
};

// The family the sheets name.
extern const char16_t kSheetFontFamily[];
// The sizes of the table, in points.
extern const TSheetFontSize kSheetFontSizes[];
extern const std::size_t kSheetFontSizeCount;

// The script run a character belongs to: 0 for the digits, blanks and
// signs, which go with any run.
int ScriptOf(char16_t c);

class TSheetFont final : public plot::TTextMeasure {
 public:
  // The table's size of that many points; none when the table has not it.
  static const TSheetFontSize* Find(double point_size);
  explicit TSheetFont(const TSheetFontSize& size) : size_(&size) {}

  double Advance(std::u16string_view text) const override;
  // A character the table has not advances as "0" does.
  double CharAdvance(char16_t c) const override;
  double Ascent() const override { return size_->Ascent / 64.0; }
  double Descent() const override { return size_->Descent / 64.0; }
  double Height() const override { return size_->Height / 64.0; }
  double LineSpacing() const override { return size_->LineSpacing / 64.0; }
  std::u16string Elided(std::u16string_view text, double width) const override;
  double XHeight() const { return size_->XHeight / 64.0; }
  double PointSize() const { return size_->PointSize; }

  // The text's runs of one script: their starts, in order, the first 0.
  static std::vector<std::size_t> Runs(std::u16string_view text);
  // The advance of one run, in 64ths.
  std::int64_t RunAdvance(std::u16string_view run) const;

 private:
  const TSheetGlyph* Glyph(char16_t c) const;
  const TSheetFontSize* size_;
};

}  // namespace goniogrid::web
