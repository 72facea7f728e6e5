// A sink that keeps every entry, for the computation's tests.
#pragma once

#include <vector>

#include "compute/grid.h"
#include "x87/ext.h"

namespace goniogrid::testing {

struct TEntry {
  bool IsPoint;
  ext::Ext X, Y;     // map centimetres, points only
  float U;           // curve ends only
};

class TRecordingSink : public TGridSink {
 public:
  void AddPoint(ext::Ext x_cm, ext::Ext y_cm) override { Entries.push_back({true, x_cm, y_cm, 0}); }
  void EndCurve(float U) override { Entries.push_back({false, 0, 0, U}); }

  int Points() const {
    int n = 0;
    for (const TEntry& e : Entries) n += e.IsPoint;
    return n;
  }
  std::vector<float> Curves() const {
    std::vector<float> u;
    for (const TEntry& e : Entries)
      if (!e.IsPoint) u.push_back(e.U);
    return u;
  }

  std::vector<TEntry> Entries;
};

// The board, base points and scale of the main window's fields.
inline TGridParams DefaultParams() {
  TGridParams p;
  p.Xn = 6265000;
  p.Xs = 6260000;
  p.Yw = 4550000;
  p.Ye = 4555000;
  p.Xa = 6255000;
  p.Ya = 4540000;
  p.Xb = 6254000;
  p.Yb = 4545000;
  return p;
}

}  // namespace goniogrid::testing
