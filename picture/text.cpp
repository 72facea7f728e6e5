#include "picture/text.h"

#include <QPainter>

#include "numbers/float_to_str.h"
#include "picture/texts.h"
#include "plot/sheet_texts.h"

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
  return Q(plot::SheetTitle(run));
}

QString SheetBasePoints(const road::TRunRecord& run) {
  return Q(plot::SheetBasePoints(run));
}

QString SheetAngles(const road::TRunRecord& run) {
  return Q(plot::SheetAngles(run));
}

}  // namespace goniogrid::picture
