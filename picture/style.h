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
// The second family of curves on one sheet, its points and its angles.
inline const QColor kSecondArcColor(0x1e, 0x8c, 0x3c);
// The fix: the position, its error ellipse; the danger circle.
inline const QColor kFixColor(0xc0, 0x00, 0x80);
inline const QColor kDangerColor(0xe0, 0x8a, 0x00);

// A solid pen with flat ends and sharp corners.
inline QPen Pen(const QColor& color, qreal width) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// A dashed pen, the dashes `dash` line widths long.
inline QPen DashedPen(const QColor& color, qreal width, qreal dash) {
  QPen pen = Pen(color, width);
  pen.setDashPattern({dash, dash * 0.6});
  return pen;
}

}  // namespace goniogrid::picture
