// What a completed run computed, kept for pictures, tables and files.
#pragma once

#include <utility>
#include <vector>

#include "x87/ext.h"
#include "compute/grid.h"

namespace goniogrid::road {

// One traced curve of a completed run: its angle and its points on the board,
// in map centimetres, as the lists show them.
struct TRunCurve {
  float U = 0;
  std::vector<std::pair<ext::Ext, ext::Ext>> Points;  // (x_cm, y_cm)
};

struct TRunRecord {
  TGridGeometry Geometry;
  ext::Ext ScaleDenominator = 0;
  std::vector<TRunCurve> Curves;  // in the order of the lists
};

}  // namespace goniogrid::road
