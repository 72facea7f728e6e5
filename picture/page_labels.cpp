#include "picture/page_labels.h"

#include <memory>

#include "picture/text.h"
#include "picture/text_measure.h"

namespace goniogrid::picture {
namespace {

TCellLabel ToQt(const plot::TCellLabel& label) {
  const auto box = [](const plot::TBox& b) { return QRectF(b.X, b.Y, b.W, b.H); };
  return {QString::fromStdU16String(label.Text), box(label.Box), box(label.Ground)};
}

}  // namespace

QFont PageNumberFont(qreal point_size) {
  QFont font = SheetFont(point_size);
  font.setBold(true);
  return font;
}

QFont PagePlaceFont() {
  return SheetFont(6);
}

TCellLabels PlaceCellLabels(const std::vector<QRectF>& cells, const std::vector<QString>& numbers,
                            const std::vector<QString>& places, const QPaintDevice* device,
                            qreal units_per_mm) {
  std::vector<plot::TBox> boxes;
  boxes.reserve(cells.size());
  for (const QRectF& cell : cells)
    boxes.push_back({cell.x(), cell.y(), cell.width(), cell.height()});
  std::vector<std::u16string> number_texts, place_texts;
  for (const QString& text : numbers) number_texts.push_back(text.toStdU16String());
  for (const QString& text : places) place_texts.push_back(text.toStdU16String());
  const plot::TNumberFont number_font = [device](double point_size) {
    return std::make_unique<TQtTextMeasure>(PageNumberFont(point_size), device);
  };
  const TQtTextMeasure place_font(PagePlaceFont(), device);
  const plot::TCellLabels placed = plot::PlaceCellLabels(boxes, number_texts, place_texts,
                                                         number_font, place_font, units_per_mm);
  TCellLabels labels;
  labels.NumberPt = placed.NumberPt;
  for (const plot::TCellLabel& label : placed.Numbers) labels.Numbers.push_back(ToQt(label));
  for (const std::optional<plot::TCellLabel>& label : placed.Places)
    labels.Places.push_back(label ? std::optional(ToQt(*label)) : std::nullopt);
  return labels;
}

}  // namespace goniogrid::picture
