// The pages' labels on the assembly page (plot/page_labels.h), in Qt's types
// and measured with Qt's metrics on the page's device, and their fonts.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "plot/page_labels.h"

class QPaintDevice;

namespace goniogrid::picture {

using plot::kLargestPageNumberPt;
using plot::kSmallestPageNumberPt;

QFont PageNumberFont(qreal point_size);
QFont PagePlaceFont();

struct TCellLabel {
  QString Text;
  QRectF Box;     // the text's box
  QRectF Ground;  // the paper-coloured ground under it
};

// As plot::TCellLabels.
struct TCellLabels {
  qreal NumberPt = 0;
  std::vector<TCellLabel> Numbers;
  std::vector<std::optional<TCellLabel>> Places;
};

// The labels of `cells` (device units of `device`, `units_per_mm` of them to
// a millimetre); `numbers` and `places` hold the texts, one per cell.
TCellLabels PlaceCellLabels(const std::vector<QRectF>& cells, const std::vector<QString>& numbers,
                            const std::vector<QString>& places, const QPaintDevice* device,
                            qreal units_per_mm);

}  // namespace goniogrid::picture
