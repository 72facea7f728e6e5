#include "picture/text_measure.h"

#include <QPaintDevice>
#include <QString>

#include "picture/text.h"

namespace goniogrid::picture {

TQtTextMeasure::TQtTextMeasure(const QFont& font, const QPaintDevice* device)
    : metrics_(font, device) {}

TQtTextMeasure::TQtTextMeasure(const QFontMetricsF& metrics) : metrics_(metrics) {}

double TQtTextMeasure::Advance(std::u16string_view text) const {
  return metrics_.horizontalAdvance(Q(text));
}

double TQtTextMeasure::CharAdvance(char16_t c) const {
  return metrics_.horizontalAdvance(QChar(c));
}

double TQtTextMeasure::Ascent() const {
  return metrics_.ascent();
}

double TQtTextMeasure::Descent() const {
  return metrics_.descent();
}

double TQtTextMeasure::Height() const {
  return metrics_.height();
}

double TQtTextMeasure::LineSpacing() const {
  return metrics_.lineSpacing();
}

std::u16string TQtTextMeasure::Elided(std::u16string_view text, double width) const {
  return metrics_.elidedText(Q(text), Qt::ElideRight, width).toStdU16String();
}

}  // namespace goniogrid::picture
