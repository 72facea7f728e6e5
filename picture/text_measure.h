// The sizes of texts as Qt lays them out: a font's metrics on a paint device
// (its resolution sets the size), for the layout of the picture's labels.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include "plot/text_measure.h"

class QPaintDevice;

namespace goniogrid::picture {

class TQtTextMeasure final : public plot::TTextMeasure {
 public:
  TQtTextMeasure(const QFont& font, const QPaintDevice* device);
  explicit TQtTextMeasure(const QFontMetricsF& metrics);

  double Advance(std::u16string_view text) const override;
  double CharAdvance(char16_t c) const override;
  double Ascent() const override;
  double Descent() const override;
  double Height() const override;
  double LineSpacing() const override;
  std::u16string Elided(std::u16string_view text, double width) const override;

 private:
  QFontMetricsF metrics_;
};

}  // namespace goniogrid::picture
