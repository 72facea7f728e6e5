// The texts of the picture and its sheets.
#pragma once

#include <string_view>

namespace goniogrid::picture::texts {

inline constexpr std::u16string_view kTitle = u"Гониометрическая сетка, масштаб 1:";
inline constexpr std::u16string_view kLeftPoint = u"Левый пункт A: X ";
inline constexpr std::u16string_view kRightPoint = u"     Правый пункт B: X ";
inline constexpr std::u16string_view kY = u", Y ";
inline constexpr std::u16string_view kStartAngle = u"Начальный угол ";
inline constexpr std::u16string_view kEndAngle = u", конечный угол ";
inline constexpr std::u16string_view kCurvesFrom = u"; кривые от ";
inline constexpr std::u16string_view kCurvesTo = u"° до ";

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

}  // namespace goniogrid::picture::texts
