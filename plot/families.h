// Two families of curves on one sheet: the run that completed last and an
// earlier run on the same board, each with its own pair of base points, the
// marks named A, B, C (and D) across both.
#pragma once

#include "road/run_record.h"

namespace goniogrid::plot {

// The same four edges and the same scale.
bool SameBoard(const road::TRunRecord& a, const road::TRunRecord& b);

// The letters of one family's left and right points.
struct TFamilyNames {
  char16_t Left = u'A';
  char16_t Right = u'B';
};

struct TTwoFamilies {
  TFamilyNames Last;
  TFamilyNames Earlier;
  // The legend lists the earlier family first (it is A–B to the last run's
  // B–C).
  bool EarlierFirst = false;
};

// Names the marks so that a chain reads A–B, B–C: when the earlier run's
// right point is the last run's left point, the earlier run is A–B and the
// last B–C; otherwise the last run is A–B and the earlier run's points take
// the letters of equal points or the next free letters (A–C, B–C, C–D, …).
TTwoFamilies NameFamilies(const TGridGeometry& last, const TGridGeometry& earlier);

}  // namespace goniogrid::plot
