#include "plot/page_labels.h"

namespace goniogrid::plot {
namespace {

// At the largest size: the label's distance from its cell's edges and the
// ground's reach beyond the text at either side, millimetres; both shrink
// with the numbers.
constexpr double kInsetMm = 1.5;
constexpr double kPadMm = 0.5;
constexpr double kSizeStep = 0.5;

// The text with its box's top-left at `at`, and its ground.
TCellLabel Label(const TTextMeasure& font, const std::u16string& text, const TPoint& at,
                 double pad) {
  TCellLabel label;
  label.Text = text;
  label.Box = CentredBox(font, TPoint{0, 0}, text);
  label.Box.MoveTopLeft(at);
  label.Ground = label.Box.Adjusted(-pad, 0, pad, 0);
  return label;
}

}  // namespace

TCellLabels PlaceCellLabels(const std::vector<TBox>& cells,
                            const std::vector<std::u16string>& numbers,
                            const std::vector<std::u16string>& places,
                            const TNumberFont& number_font, const TTextMeasure& place_font,
                            double units_per_mm) {
  TCellLabels labels;
  // From the largest size down, half a point at a time.
  const int steps = static_cast<int>((kLargestPageNumberPt - kSmallestPageNumberPt) / kSizeStep);
  for (int step = 0; step <= steps; ++step) {
    const double size = kLargestPageNumberPt - step * kSizeStep;
    const double k = size / kLargestPageNumberPt;
    const double inset = kInsetMm * k * units_per_mm;
    const double pad = kPadMm * k * units_per_mm;
    const std::unique_ptr<TTextMeasure> font = number_font(size);
    std::vector<TCellLabel> placed;
    placed.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const TBox inside = cells[i].Adjusted(inset, inset, -inset, -inset);
      TCellLabel label = Label(*font, numbers[i], inside.TopLeft() + TPoint{pad, 0}, pad);
      if (!inside.Contains(label.Ground)) break;
      placed.push_back(std::move(label));
    }
    if (placed.size() < cells.size()) continue;

    labels.NumberPt = size;
    labels.Numbers = std::move(placed);
    for (size_t i = 0; i < cells.size(); ++i) {
      const TBox inside = cells[i].Adjusted(inset, inset, -inset, -inset);
      const TBox& number = labels.Numbers[i].Ground;
      TCellLabel place = Label(place_font, places[i], TPoint{number.Right() + inset + pad, 0}, pad);
      place.Box.MoveTop(number.Centre().Y - place.Box.Height() / 2);
      place.Ground.MoveTop(place.Box.Top());
      labels.Places.push_back(inside.Contains(place.Ground) ? std::optional(place) : std::nullopt);
    }
    break;
  }
  return labels;
}

}  // namespace goniogrid::plot
