// The pages' labels on the assembly page of a sheet on pages: in the top-left
// corner of each page's cell its number on a paper-coloured ground, and
// beside it its row and column ("ряд 2, колонка 3") where the cell has room.
// Every label lies wholly inside its own cell, so that none is cut by the
// cell's edge or covered by a neighbour's. In device units, y down; the texts
// measured through TTextMeasure (plot/text_measure.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/box.h"
#include "plot/text_measure.h"

namespace goniogrid::plot {

// The numbers' size: the largest, up to kLargestPageNumberPt, at which every
// number fits its cell; below kSmallestPageNumberPt they could not be read,
// and are left out.
inline constexpr double kLargestPageNumberPt = 12;
inline constexpr double kSmallestPageNumberPt = 5;

struct TCellLabel {
  std::u16string Text;
  TBox Box;     // the text's box
  TBox Ground;  // the paper-coloured ground under it
};

struct TCellLabels {
  // The numbers' size in points; 0 when they are left out.
  double NumberPt = 0;
  // One per cell, in the cells' order; empty when the numbers are left out.
  std::vector<TCellLabel> Numbers;
  std::vector<std::optional<TCellLabel>> Places;
};

// The numbers' font at a size in points.
using TNumberFont = std::function<std::unique_ptr<TTextMeasure>(double point_size)>;

// The labels of `cells` (`units_per_mm` device units to a millimetre);
// `numbers` and `places` hold the texts, one per cell, the places written in
// `place_font`.
TCellLabels PlaceCellLabels(const std::vector<TBox>& cells,
                            const std::vector<std::u16string>& numbers,
                            const std::vector<std::u16string>& places,
                            const TNumberFont& number_font, const TTextMeasure& place_font,
                            double units_per_mm);

}  // namespace goniogrid::plot
