// The page's font as the browser measures it: the advance of each character
// the picture's texts use, and the font's heights, at one size, in CSS
// pixels. The page measures them once at its start (canvas measureText, the
// same font the picture's SVG names, with kerning and ligatures off in both)
// and hands them over; a text's advance is then the sum of its characters'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plot/text_measure.h"

namespace goniogrid::web {

class TPageFont final : public plot::TTextMeasure {
 public:
  TPageFont() = default;

  // `chars` and `advances` (blank-separated numbers, one for each character
  // of `chars`), and `metrics`: "size ascent descent height lineSpacing
  // xHeight". Empty when a number is missing, not finite or negative, or the
  // counts differ.
  static std::optional<TPageFont> Read(std::u16string_view chars, std::u16string_view advances,
                                       std::u16string_view metrics);

  double Advance(std::u16string_view text) const override;
  // A character not measured advances as "0" does (as the widest digit
  // does, nothing is squeezed).
  double CharAdvance(char16_t c) const override;
  double Ascent() const override { return ascent_; }
  double Descent() const override { return descent_; }
  double Height() const override { return height_; }
  double LineSpacing() const override { return line_spacing_; }
  std::u16string Elided(std::u16string_view text, double width) const override;

  double Size() const { return size_; }
  // The same font at another size, every length in proportion (as the
  // browser's measures are, without hinting).
  TPageFont Scaled(double size) const;
  double XHeight() const { return x_height_; }

 private:
  std::unordered_map<char16_t, double> advances_;
  double fallback_ = 0;
  double size_ = 0;
  double ascent_ = 0;
  double descent_ = 0;
  double height_ = 0;
  double line_spacing_ = 0;
  double x_height_ = 0;
};

}  // namespace goniogrid::web
