// The texts of the picture and its sheets.
#pragma once

#include <string_view>

#include "plot/tile_texts.h"

namespace goniogrid::picture::texts {

inline constexpr std::u16string_view kTitle = u"Гониометрическая сетка, масштаб 1:";
inline constexpr std::u16string_view kLeftPoint = u"Левый пункт A: X ";
inline constexpr std::u16string_view kRightPoint = u"     Правый пункт B: X ";
inline constexpr std::u16string_view kY = u", Y ";
inline constexpr std::u16string_view kStartAngle = u"Начальный угол ";
inline constexpr std::u16string_view kEndAngle = u", конечный угол ";
inline constexpr std::u16string_view kCurvesFrom = u"; кривые от ";
inline constexpr std::u16string_view kCurvesTo = u"° до ";

// The legend of two families: "A–B: A (X 6255000, Y 4540000), B (X …, Y …);
// кривые от 23° до 15°".
inline constexpr std::u16string_view kPairDash = u"–";
inline constexpr std::u16string_view kPairColon = u": ";
inline constexpr std::u16string_view kMarkX = u" (X ";
inline constexpr std::u16string_view kMarkClose = u")";
inline constexpr std::u16string_view kMarkSeparator = u", ";
// The fix on the picture: "P" beside it, and under the legend
// "P — место по засечке, эллипс ошибок ×100" (" ×100" when the ellipse is
// drawn larger than true).
inline constexpr std::u16string_view kFixName = u"P";
inline constexpr std::u16string_view kFixNote = u"P — место по засечке, эллипс ошибок";
inline constexpr std::u16string_view kEllipseTimes = u" ×";

inline constexpr std::u16string_view kCannotPaint = u"Не удалось начать рисование чертежа";
inline constexpr std::u16string_view kNoScale =
    u"Чертёж в масштабе невозможен: знаменатель масштаба равен нулю";
inline constexpr std::u16string_view kSheetTooLarge =
    u"Чертёж в масштабе невозможен: лист слишком велик";
// "Лист W × H см больше наибольшего листа PDF (508 × 508 см)"
inline constexpr std::u16string_view kPdfSheet = u"Лист ";
inline constexpr std::u16string_view kPdfTimes = u" × ";
inline constexpr std::u16string_view kPdfTooLarge =
    u" см больше наибольшего листа PDF (508 × 508 см)";

// The pages of a tiled sheet: plot/tile_texts.h, shared with the page's
// print.
using namespace plot::texts;

}  // namespace goniogrid::picture::texts
