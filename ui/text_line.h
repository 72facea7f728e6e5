// The height of one line of text as the design counts it.
#pragma once

class QFont;

namespace goniogrid::ui {

// One text line of a font: the font's Windows ascent and descent (OS/2 table),
// each rounded to whole pixels, as list rows and labels are laid out (Tahoma
// with a pixel size of 11 gives 11 + 2 = 13). Fonts without that table fall
// back to Qt's own metrics.
struct TTextLine {
  int Height = 0;
  int Ascent = 0;  // from the top of the line to the baseline
};

TTextLine TextLineOf(const QFont& font);

}  // namespace goniogrid::ui
