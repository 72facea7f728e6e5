// The colours and pens of the grid picture, the same on screen and paper.
#pragma once

#include <QColor>
#include <QPen>

namespace goniogrid::picture {

inline const QColor kBoardColor(0, 0, 0);
inline const QColor kArcColor(0x1f, 0x5f, 0xbf);
inline const QColor kPointColor(0x10, 0x10, 0x10);
inline const QColor kTickColor(0xa8, 0xa8, 0xa8);
inline const QColor kTickTextColor(0x88, 0x88, 0x88);
inline const QColor kBaseColor(0xb0, 0x30, 0x30);

// A solid pen with flat ends and sharp corners.
inline QPen Pen(const QColor& color, qreal width) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

}  // namespace goniogrid::picture
