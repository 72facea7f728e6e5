#include "plot/families.h"

namespace goniogrid::plot {
namespace {

struct TMark {
  float X = 0, Y = 0;
  bool operator==(const TMark&) const = default;
};

}  // namespace

bool SameBoard(const road::TRunRecord& a, const road::TRunRecord& b) {
  const TGridGeometry& g = a.Geometry;
  const TGridGeometry& h = b.Geometry;
  return g.Xn == h.Xn && g.Xs == h.Xs && g.Yw == h.Yw && g.Ye == h.Ye &&
         a.ScaleDenominator == b.ScaleDenominator;
}

TTwoFamilies NameFamilies(const TGridGeometry& last, const TGridGeometry& earlier) {
  const TMark last_left{last.Xa, last.Ya}, last_right{last.Xb, last.Yb};
  const TMark earlier_left{earlier.Xa, earlier.Ya}, earlier_right{earlier.Xb, earlier.Yb};
  TTwoFamilies names;
  // The family named first gets A and B; the other one's points take the
  // letter of an equal point or the next free one.
  const bool earlier_first = earlier_right == last_left && !(earlier_left == last_right);
  names.EarlierFirst = earlier_first;
  const TMark first[2] = {earlier_first ? earlier_left : last_left,
                          earlier_first ? earlier_right : last_right};
  const TMark second[2] = {earlier_first ? last_left : earlier_left,
                           earlier_first ? last_right : earlier_right};
  TMark named[4] = {first[0], first[1]};
  int count = first[0] == first[1] ? 1 : 2;
  TFamilyNames first_names{u'A', count == 1 ? u'A' : u'B'};
  const auto letter = [&](const TMark& m) {
    for (int i = 0; i < count; ++i)
      if (named[i] == m) return static_cast<char16_t>(u'A' + i);
    named[count] = m;
    return static_cast<char16_t>(u'A' + count++);
  };
  TFamilyNames second_names;
  second_names.Left = letter(second[0]);
  second_names.Right = letter(second[1]);
  names.Last = earlier_first ? second_names : first_names;
  names.Earlier = earlier_first ? first_names : second_names;
  return names;
}

}  // namespace goniogrid::plot
