#include "road/fields.h"

namespace goniogrid::road {

const std::array<TFieldInfo, kFieldCount> kFields = {{
    {TField::Xs, "xs", "south edge of the board", "metres", u"6260000"},
    {TField::Xn, "xn", "north edge of the board", "metres", u"6265000"},
    {TField::Yw, "yw", "west edge of the board", "metres", u"4550000"},
    {TField::Ye, "ye", "east edge of the board", "metres", u"4555000"},
    {TField::Xa, "xa", "left point X", "metres", u"6255000"},
    {TField::Ya, "ya", "left point Y", "metres", u"4540000"},
    {TField::Xb, "xb", "right point X", "metres", u"6254000"},
    {TField::Yb, "yb", "right point Y", "metres", u"4545000"},
    {TField::Scale, "scale", "map scale denominator", "", u"10000"},
}};

TFieldTexts DefaultFieldTexts() {
  TFieldTexts texts;
  for (const TFieldInfo& info : kFields) texts[info.Field] = std::u16string(info.Default);
  return texts;
}

}  // namespace goniogrid::road
