// The sizes of texts in one font at one size, in device units, as the layout
// of a picture's labels needs them: measured by whatever draws the texts
// (the window and the sheets through their painting library, another
// drawing through its own font's metrics).
#pragma once

#include <string>
#include <string_view>

#include "plot/box.h"

namespace goniogrid::plot {

class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;

  // How far the text advances the pen.
  virtual double Advance(std::u16string_view text) const = 0;
  // The same for one character on its own, without the shaping of a text.
  virtual double CharAdvance(char16_t c) const = 0;
  // Above and below the baseline.
  virtual double Ascent() const = 0;
  virtual double Descent() const = 0;
  // The height of a line of the font (which need not be Ascent + Descent to
  // the last bit) and the distance from one baseline to the next.
  virtual double Height() const = 0;
  virtual double LineSpacing() const = 0;
  // The text cut short at its end with "…" so that it advances at most
  // `width`: the text itself where it fits, nothing where not even "…"
  // fits.
  virtual std::u16string Elided(std::u16string_view text, double width) const = 0;

 protected:
  // Copied and moved only as part of a derived measure, never sliced.
  TTextMeasure() = default;
  TTextMeasure(const TTextMeasure&) = default;
  TTextMeasure(TTextMeasure&&) = default;
  TTextMeasure& operator=(const TTextMeasure&) = default;
  TTextMeasure& operator=(TTextMeasure&&) = default;
};

// The box of the text centred at a point: its advance across, its ascent and
// descent down.
TBox CentredBox(const TTextMeasure& measure, const TPoint& centre, std::u16string_view text);

}  // namespace goniogrid::plot
