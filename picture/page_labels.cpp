#include "picture/page_labels.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "picture/text.h"

namespace goniogrid::picture {
namespace {

// At the largest size: the label's distance from its cell's edges and the
// ground's reach beyond the text at either side, millimetres; both shrink
// with the numbers.
constexpr qreal kInsetMm = 1.5;
constexpr qreal kPadMm = 0.5;
constexpr qreal kSizeStep = 0.5;

// The text with its box's top-left at `at`, and its ground.
TCellLabel Label(const QFontMetricsF& metrics, const QString& text, const QPointF& at, qreal pad) {
  TCellLabel label;
  label.Text = text;
  label.Box = CentredBox(metrics, QPointF(0, 0), text);
  label.Box.moveTopLeft(at);
  label.Ground = label.Box.adjusted(-pad, 0, pad, 0);
  return label;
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
  TCellLabels labels;
  // From the largest size down, half a point at a time.
  const int steps = static_cast<int>((kLargestPageNumberPt - kSmallestPageNumberPt) / kSizeStep);
  for (int step = 0; step <= steps; ++step) {
    const qreal size = kLargestPageNumberPt - step * kSizeStep;
    const qreal k = size / kLargestPageNumberPt;
    const qreal inset = kInsetMm * k * units_per_mm;
    const qreal pad = kPadMm * k * units_per_mm;
    const QFontMetricsF metrics(PageNumberFont(size), device);
    std::vector<TCellLabel> placed;
    placed.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const QRectF inside = cells[i].adjusted(inset, inset, -inset, -inset);
      TCellLabel label = Label(metrics, numbers[i], inside.topLeft() + QPointF(pad, 0), pad);
      if (!inside.contains(label.Ground)) break;
      placed.push_back(std::move(label));
    }
    if (placed.size() < cells.size()) continue;

    labels.NumberPt = size;
    labels.Numbers = std::move(placed);
    const QFontMetricsF small(PagePlaceFont(), device);
    for (size_t i = 0; i < cells.size(); ++i) {
      const QRectF inside = cells[i].adjusted(inset, inset, -inset, -inset);
      const QRectF& number = labels.Numbers[i].Ground;
      TCellLabel place = Label(small, places[i], QPointF(number.right() + inset + pad, 0), pad);
      place.Box.moveTop(number.center().y() - place.Box.height() / 2);
      place.Ground.moveTop(place.Box.top());
      labels.Places.push_back(inside.contains(place.Ground) ? std::optional(place) : std::nullopt);
    }
    break;
  }
  return labels;
}

}  // namespace goniogrid::picture
