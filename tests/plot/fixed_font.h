// A font for the layout's tests: every character the same width.
#pragma once

#include <string>
#include <string_view>

#include "plot/text_measure.h"

namespace goniogrid::test {

// Every character `advance` wide; `size` the font's size, its ascent 3/4 of
// it and its descent 1/4.
class TFixedFont final : public plot::TTextMeasure {
 public:
  TFixedFont(double advance, double size) : advance_(advance), size_(size) {}
  double Advance(std::u16string_view text) const override {
    return advance_ * static_cast<double>(text.size());
  }
  double CharAdvance(char16_t) const override { return advance_; }
  double Ascent() const override { return 0.75 * size_; }
  double Descent() const override { return 0.25 * size_; }
  double Height() const override { return size_; }
  double LineSpacing() const override { return 1.2 * size_; }
  std::u16string Elided(std::u16string_view text, double width) const override {
    if (Advance(text) <= width) return std::u16string(text);
    for (size_t n = text.size(); n-- > 0;) {
      std::u16string cut = std::u16string(text.substr(0, n)) + u'…';
      if (Advance(cut) <= width) return cut;
    }
    return {};
  }

 private:
  double advance_;
  double size_;
};

}  // namespace goniogrid::test
