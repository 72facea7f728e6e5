// The texts of geo/ that users read: the messages about coordinate systems
// and the names written into the GIS files. "%1", "%2", ... stand for the
// values filled in (FillText).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace goniogrid::geo::texts {

// Takes no values and contains no "%", so it can be shown without FillText; none of the texts that
// follow ends with a period.
inline constexpr std::u16string_view kNoCrs =
    u"Не задана система координат планшета. GeoJSON и KML пишутся в долготе и широте "
    u"WGS 84, и для пересчёта нужна система координат, в которой даны координаты "
    u"планшета: код EPSG (например, EPSG:28404), строка PROJ или WKT";
// The second value follows a colon, after the quoted first; values are inserted as they are, so
// any quoting must be in the pattern itself.
inline constexpr std::u16string_view kUnknownCrs = u"PROJ не знает системы координат «%1»: %2";
inline constexpr std::u16string_view kNotCrs = u"«%1» — не система координат, а %2";
inline constexpr std::u16string_view kApproximateName =
    u"«%1» — не код и не точное имя системы координат (PROJ нашёл только «%2»)";
inline constexpr std::u16string_view kGeographicCrs =
    u"«%1» (%2) — географическая система координат, в градусах; координаты планшета "
    u"плоские прямоугольные, в метрах: нужна проекция, например EPSG:28404";
inline constexpr std::u16string_view kNotProjected =
    u"«%1» (%2) — не плоская прямоугольная система координат";
inline constexpr std::u16string_view kNotMetres =
    u"Оси системы координат «%1» измеряются в единицах «%2», а координаты планшета — в метрах";
inline constexpr std::u16string_view kNotNorthEast =
    u"Оси системы координат «%1» направлены не на север и восток";
inline constexpr std::u16string_view kNoDatabase =
    u"PROJ не нашёл своей базы данных систем координат proj.db (искал в папках %1)";
// Here %2 comes before %1 in the text; FillText fills by number, not by position, so the first
// value given still lands at %1.
inline constexpr std::u16string_view kMissingGrid =
    u"PROJ не нашёл файла сетки «%2», нужного для пересчёта из системы координат «%1» в "
    u"WGS 84 (из сети файлы сеток не загружаются)";
inline constexpr std::u16string_view kGridNotFile =
    u"Файл сетки «%2», нужный для пересчёта из системы координат «%1» в WGS 84, — не обычный "
    u"файл";
inline constexpr std::u16string_view kNoOperation =
    u"PROJ не нашёл пересчёта из системы координат «%1» в WGS 84: %2";
// Four values: the point's X and Y as %1 and %2, the system as %3, and a bracketed %4.
inline constexpr std::u16string_view kCannotTransform =
    u"PROJ не может пересчитать точку X %1, Y %2 из системы координат «%3» в долготу и "
    u"широту (%4): точка вне области этой системы координат. Файл не записан";
// Ten values; FillText reads "%10" whole as the tenth, not as "%1" followed by a zero. %5 to %8
// are the longitude and latitude bounds, and %9 and %10 are where the point would fall.
inline constexpr std::u16string_view kOutsideArea =
    u"Точка X %1, Y %2 лежит вне области действия системы координат «%3» (%4: долгота "
    u"от %5 до %6°, широта от %7 до %8°); она пришлась бы на долготу %9°, широту %10°. "
    u"Файл не записан";
// Takes the same ten values in the same places as kOutsideArea, but the point is a corner of the
// board and nothing follows about the file.
inline constexpr std::u16string_view kCornerOutside =
    u"Угол планшета X %1, Y %2 лежит вне области действия системы координат «%3» (%4: "
    u"долгота от %5 до %6°, широта от %7 до %8°): в ней он пришёлся бы на долготу %9°, "
    u"широту %10°. Это другая система координат (для проекции Гаусса — Крюгера — другая зона)";
inline constexpr std::u16string_view kCornerCannot =
    u"PROJ не может пересчитать угол планшета X %1, Y %2 из системы координат «%3» в долготу "
    u"и широту (%4): угол вне области этой системы координат";
// %3 is a single value, so any list of offered operations must be joined before it is passed in.
inline constexpr std::u16string_view kUnknownOperation =
    u"PROJ не предлагает для этого планшета пересчёта «%1» из системы координат «%2» в "
    u"WGS 84; он предлагает: %3";
inline constexpr std::u16string_view kNoCandidates = u"ни одного";
inline constexpr std::u16string_view kCannotReturn =
    u"PROJ не может пересчитать долготу %1°, широту %2° в систему координат «%3» (%4). "
    u"Файл не записан";
inline constexpr std::u16string_view kNoReturn = u"обратный пересчёт не возвращает точку на место";
inline constexpr std::u16string_view kUnknownReason = u"причина не названа";

// In the files.
inline constexpr std::u16string_view kDocumentName = u"goniogrid";
inline constexpr std::u16string_view kBoardName = u"Планшет";
// The KML's description: the system, then the datum shift or shifts used.
inline constexpr std::u16string_view kDescription =
    u"Система координат планшета: %1. Пересчёт в WGS 84: %2";
// Three values with the second in brackets; kShiftWithoutCode omits that one, so its accuracy
// moves from %3 to %2.
inline constexpr std::u16string_view kShiftInDescription = u"%1 (%2), точность %3";
inline constexpr std::u16string_view kShiftWithoutCode = u"%1, точность %2";

// The pattern with "%1", "%2", ... replaced by the texts in order.
std::u16string FillText(std::u16string_view pattern, std::initializer_list<std::u16string> args);

}  // namespace goniogrid::geo::texts
