// The characters the sheets can write, for the table of the sheets' font
// (web/sheet_font.h): the printable ASCII and Latin-1, the Cyrillic of
// Russian and its neighbours, the Greek of the angles, and the dashes,
// quotes, primes and signs of the program's texts.
#pragma once

#include <QString>

namespace goniogrid::picture {

inline QString SheetFontChars() {
  QString chars;
  for (char16_t c = 0x20; c <= 0x7E; ++c) chars += QChar(c);
  for (char16_t c = 0xA0; c <= 0xFF; ++c) chars += QChar(c);
  for (char16_t c = 0x391; c <= 0x3C9; ++c)
    if (c != 0x3A2) chars += QChar(c);
  for (char16_t c = 0x400; c <= 0x45F; ++c) chars += QChar(c);
  for (const char16_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x2032, 0x2033,
                           0x2116, 0x2212, 0x2248, 0x2264, 0x2265})
    chars += QChar(c);
  return chars;
}

}  // namespace goniogrid::picture
