// The texts of the pages of a tiled sheet and the names of its pages, the
// same in the window's and goniogrid-cli's PDF and in the page's print.
#pragma once

#include <string>
#include <string_view>

#include "plot/tiles.h"

namespace goniogrid::plot {
namespace texts {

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

}  // namespace texts

// "ряд 2, колонка 3 — лист 6", a neighbour's name.
std::u16string TileShortName(const TTile& tile);
// "ряд 2, колонка 3 — лист 6 из 12", a page's own.
std::u16string TileName(const TTiling& tiling, const TTile& tile);
// "12 листов ", the word as the number asks for it.
std::u16string PagesText(int n);
// "12 листов A4, книжная ориентация; поля 10 мм, перекрытие 10 мм; 1 см
// карты — 1 см бумаги." (`paper` the paper's name after a blank, or empty).
std::u16string TilingSummary(const TTiling& tiling, std::u16string_view paper);

}  // namespace goniogrid::plot
