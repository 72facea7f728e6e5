// The page box of a PDF, read from the file itself.
#pragma once

#include <QByteArray>
#include <vector>

namespace goniogrid::test {

// The MediaBox of a PDF's only page, in points: {x0, y0, x1, y1}.
std::vector<double> MediaBox(const QByteArray& pdf);

}  // namespace goniogrid::test
