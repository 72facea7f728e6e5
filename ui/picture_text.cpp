/*
 * Turns numbers into Qt strings and builds the one-line texts of a sheet: the title with its
 * scale, base points A and B, and the angle range with the curves' first and last angles. It also
 * centres a text's box on a point, either by drawing it there or by returning that box.
 * DrawCentred and CentredBox use the same ascent-plus-descent box.
 */
#include "ui/picture_text.h"

#include <QPainter>

#include "numbers/float_to_str.h"

namespace goniogrid {
namespace picture {

QString Text(long double value) {
  return QString::fromStdU16String(FloatToStr(value));
}

// Text with its box's centre at a point.
void DrawCentred(QPainter& painter, const QPointF& centre, const QString& text) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  const qreal width = metrics.horizontalAdvance(text);
  // A baseline at centre.y + (ascent − descent) / 2 puts the box's middle on the centre. For
  // example, ascent 10 and descent 2 give a baseline at centre + 4, and a box from centre − 6 to
  // centre + 6.
  painter.drawText(
      QPointF(centre.x() - width / 2, centre.y() + (metrics.ascent() - metrics.descent()) / 2),
      text);
}

// Gives the box that DrawCentred fills, measured with the caller's metrics rather than a
// painter's.
QRectF CentredBox(const QFontMetricsF& metrics, const QPointF& centre, const QString& text) {
  const qreal width = metrics.horizontalAdvance(text);
  const qreal height = metrics.ascent() + metrics.descent();
  return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

}  // namespace picture

using picture::Text;

QFont SheetFont(qreal point_size) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // The style hint lets Qt fall back to a sans-serif face where the named family is missing.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(point_size);
  return font;
}

QString SheetTitle(const TRunRecord& run) {
  return QStringLiteral("Гониометрическая сетка, масштаб 1:") + Text(run.ScaleDenominator);
}

QString SheetBasePoints(const TRunRecord& run) {
  const TGridGeometry& g = run.Geometry;
  return QStringLiteral("Левый пункт A: X ") + Text(g.Xa) + QStringLiteral(", Y ") + Text(g.Ya) +
         QStringLiteral("     Правый пункт B: X ") + Text(g.Xb) + QStringLiteral(", Y ") +
         Text(g.Yb);
}

QString SheetAngles(const TRunRecord& run) {
  QString text = QStringLiteral("Начальный угол ") + Text(run.Geometry.Umin) +
                 QStringLiteral(", конечный угол ") + Text(run.Geometry.Umax);
  // With no curves the text ends after the final angle; otherwise the front and back curves give
  // the range in stored order.
  if (!run.Curves.empty()) {
    text += QStringLiteral("; кривые от ") + Text(run.Curves.front().U) + QStringLiteral("° до ") +
            Text(run.Curves.back().U) + QChar(0x00B0);
  }
  return text;
}

}  // namespace goniogrid
