/*
 * Builds a sheet's three margin lines from a run record: the title with the scale, the two base
 * points, and the angle range followed, when there are curves, by the angles of the first and last
 * curve. Each line joins fixed Russian fragments with numbers formatted by FloatToStr.
 */
#include "plot/sheet_texts.h"

#include <string_view>

#include "numbers/float_to_str.h"

namespace goniogrid::plot {
namespace {

constexpr std::u16string_view kY = u", Y ";
constexpr std::u16string_view kTitle = u"Гониометрическая сетка, масштаб 1:";
constexpr std::u16string_view kLeftPoint = u"Левый пункт A: X ";
constexpr std::u16string_view kRightPoint = u"     Правый пункт B: X ";
constexpr std::u16string_view kStartAngle = u"Начальный угол ";
constexpr std::u16string_view kEndAngle = u", конечный угол ";
constexpr std::u16string_view kCurvesFrom = u"; кривые от ";
constexpr std::u16string_view kCurvesTo = u"° до ";

std::u16string Text(ext::Ext value) {
  return FloatToStr(value);
}

// "; кривые от 24° до 15°" of a run with curves.
std::u16string CurvesText(const road::TRunRecord& run) {
  // With no curves the angles line ends at the end angle. Otherwise it names the U of the list's
  // first and last curves in list order, not their minimum and maximum.
  if (run.Curves.empty()) return {};
  return std::u16string(kCurvesFrom) + Text(run.Curves.front().U) + std::u16string(kCurvesTo) +
         Text(run.Curves.back().U) + u'\u00B0';
}

}  // namespace

std::u16string SheetTitle(const road::TRunRecord& run) {
  return std::u16string(kTitle) + Text(run.ScaleDenominator);
}

std::u16string SheetBasePoints(const road::TRunRecord& run) {
  const TGridGeometry& g = run.Geometry;
  // Both points go on one line, with B's part after a run of spaces.
  return std::u16string(kLeftPoint) + Text(g.Xa) + std::u16string(kY) + Text(g.Ya) +
         std::u16string(kRightPoint) + Text(g.Xb) + std::u16string(kY) + Text(g.Yb);
}

std::u16string SheetAngles(const road::TRunRecord& run) {
  return std::u16string(kStartAngle) + Text(run.Geometry.Umin) + std::u16string(kEndAngle) +
         Text(run.Geometry.Umax) + CurvesText(run);
}

}  // namespace goniogrid::plot
