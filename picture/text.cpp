#include "picture/text.h"

#include <QPainter>

#include "numbers/float_to_str.h"
#include "picture/texts.h"

namespace goniogrid::picture {
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString Text(ext::Ext value) {
  return QString::fromStdU16String(FloatToStr(value));
}

// Text with its box's centre at a point.
void DrawCentred(QPainter& painter, const QPointF& centre, const QString& text) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  const qreal width = metrics.horizontalAdvance(text);
  painter.drawText(
      QPointF(centre.x() - width / 2, centre.y() + (metrics.ascent() - metrics.descent()) / 2),
      text);
}

QFont SheetFont(qreal point_size) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(point_size);
  return font;
}

QString SheetTitle(const road::TRunRecord& run) {
  return Q(texts::kTitle) + Text(run.ScaleDenominator);
}

QString SheetBasePoints(const road::TRunRecord& run) {
  const TGridGeometry& g = run.Geometry;
  return Q(texts::kLeftPoint) + Text(g.Xa) + Q(texts::kY) + Text(g.Ya) + Q(texts::kRightPoint) +
         Text(g.Xb) + Q(texts::kY) + Text(g.Yb);
}

QString SheetAngles(const road::TRunRecord& run) {
  QString text = Q(texts::kStartAngle) + Text(run.Geometry.Umin) + Q(texts::kEndAngle) +
                 Text(run.Geometry.Umax);
  if (!run.Curves.empty()) {
    text += Q(texts::kCurvesFrom) + Text(run.Curves.front().U) + Q(texts::kCurvesTo) +
            Text(run.Curves.back().U) + QChar(0x00B0);
  }
  return text;
}

}  // namespace goniogrid::picture
