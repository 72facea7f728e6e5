// The pages' labels on the assembly page: in the top-left corner of each
// page's cell its number on a paper-coloured ground, and beside it its row and
// column ("ряд 2, колонка 3") where the cell has room. Every label lies
// wholly inside its own cell, so that none is cut by the cell's edge or
// covered by a neighbour's.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPaintDevice;

namespace goniogrid::picture {

// The numbers' size: the largest, up to kLargestPageNumberPt, at which every
// number fits its cell; below kSmallestPageNumberPt they could not be read,
// and are left out.
inline constexpr qreal kLargestPageNumberPt = 12;
inline constexpr qreal kSmallestPageNumberPt = 5;

QFont PageNumberFont(qreal point_size);
QFont PagePlaceFont();

struct TCellLabel {
  QString Text;
  QRectF Box;     // the text's box
  QRectF Ground;  // the paper-coloured ground under it
};

struct TCellLabels {
  // The numbers' size in points; 0 when they are left out.
  qreal NumberPt = 0;
  // One per cell, in the cells' order; empty when the numbers are left out.
  std::vector<TCellLabel> Numbers;
  std::vector<std::optional<TCellLabel>> Places;
};

// The labels of `cells` (device units of `device`, `units_per_mm` of them to
// a millimetre); `numbers` and `places` hold the texts, one per cell.
TCellLabels PlaceCellLabels(const std::vector<QRectF>& cells, const std::vector<QString>& numbers,
                            const std::vector<QString>& places, const QPaintDevice* device,
                            qreal units_per_mm);

}  // namespace goniogrid::picture
