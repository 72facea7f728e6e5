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

// The pages of a tiled sheet. A page's name: "ряд 2, колонка 3 — лист 6 из 12";
// a neighbour's: "↑ ряд 1, колонка 3 — лист 3".
inline constexpr std::u16string_view kRow = u"ряд ";
inline constexpr std::u16string_view kColumn = u", колонка ";
inline constexpr std::u16string_view kPage = u" — лист ";
inline constexpr std::u16string_view kOf = u" из ";
inline constexpr std::u16string_view kAssembly = u"Сборочный лист";
inline constexpr std::u16string_view kScaleBar = u"10 см: проверка масштаба печати";
inline constexpr std::u16string_view kPrintAtFullSize =
    u"Печатайте в масштабе 100 % («без масштабирования»): отрезок ниже должен "
    u"иметь длину ровно 10 см.";
// "12 листов A4, книжная ориентация; поля 10 мм, перекрытие 10 мм; 1 см карты — 1 см бумаги."
inline constexpr std::u16string_view kPagesOne = u" лист ";
inline constexpr std::u16string_view kPagesFew = u" листа ";
inline constexpr std::u16string_view kPagesMany = u" листов ";
inline constexpr std::u16string_view kPortrait = u", книжная ориентация; поля ";
inline constexpr std::u16string_view kLandscape = u", альбомная ориентация; поля ";
inline constexpr std::u16string_view kOverlap = u" мм, перекрытие ";
inline constexpr std::u16string_view kTrueScale = u" мм; 1 см карты — 1 см бумаги.";
inline constexpr std::u16string_view kHowToJoin =
    u"Сборка: отрежьте у листа поле по меткам реза (середина перекрытия) и наложите "
    u"его на соседний лист так, чтобы половины крестов совпали с крестами соседа.";
inline constexpr std::u16string_view kPageNumbersLeftOut =
    u"Номера листов на схеме не показаны: в клетках листов они не уместились бы "
    u"разборчиво. Номер, ряд и колонка каждого листа — в его заголовке.";
inline constexpr std::u16string_view kNoRoomOnPage =
    u"Поля и перекрытие не оставляют места для чертежа на листе";
// "Чертёж в масштабе занял бы больше 2500 листов этой бумаги"
inline constexpr std::u16string_view kTooManyPages = u"Чертёж в масштабе занял бы больше ";
inline constexpr std::u16string_view kTooManyPagesEnd = u" листов этой бумаги";
inline constexpr std::u16string_view kBadTileLength =
    u"Поля и перекрытие должны быть неотрицательными числами миллиметров";

}  // namespace goniogrid::picture::texts
