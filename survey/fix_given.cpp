#include "survey/fix_given.h"

namespace goniogrid::survey {

plot::TFixGiven FixGiven(const TFixInput& marks, const TFix* fix) {
  plot::TFixGiven given;
  given.A = marks.A;
  given.B = marks.B;
  given.C = marks.C;
  if (const auto danger = CircleThrough(marks.A, marks.B, marks.C)) {
    given.DangerCentre = danger->Centre;
    given.DangerRadius = danger->Radius;
  }
  if (!fix) return given;
  given.Position = true;
  given.Alpha = marks.Alpha;
  given.Beta = marks.Beta;
  given.P = fix->P;
  given.Major = static_cast<double>(fix->Ellipse.Major);
  given.Minor = static_cast<double>(fix->Ellipse.Minor);
  given.Bearing = static_cast<double>(fix->Ellipse.Bearing);
  return given;
}

plot::TFixGiven FixGiven(const TFixShown& shown) {
  return FixGiven(shown.Marks, shown.Fix ? &*shown.Fix : nullptr);
}

}  // namespace goniogrid::survey
