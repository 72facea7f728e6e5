#include "ui/text_line.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QtMath>

namespace goniogrid::ui {
namespace {

unsigned ReadU16(const QByteArray& table, int offset) {
  return (static_cast<unsigned char>(table[offset]) << 8) |
         static_cast<unsigned char>(table[offset + 1]);
}

}  // namespace

TTextLine TextLineOf(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  if (raw.isValid()) {
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    // head: unitsPerEm at 18; OS/2: usWinAscent at 74, usWinDescent at 76.
    if (head.size() >= 20 && os2.size() >= 78) {
      const unsigned units_per_em = ReadU16(head, 18);
      const unsigned win_ascent = ReadU16(os2, 74);
      const unsigned win_descent = ReadU16(os2, 76);
      if (units_per_em != 0 && win_ascent != 0) {
        const qreal pixels = raw.pixelSize();
        TTextLine line;
        line.Ascent = qRound(pixels * win_ascent / units_per_em);
        line.Height = line.Ascent + qRound(pixels * win_descent / units_per_em);
        return line;
      }
    }
  }
  const QFontMetrics metrics(font);
  return TTextLine{metrics.height(), metrics.ascent()};
}

}  // namespace goniogrid::ui
