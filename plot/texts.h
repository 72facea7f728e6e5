// The texts of plot/ that users read: the messages about coordinate systems,
// the names written into the GIS files, and those of the fix from two angles
// (what is wrong with its input, why it is refused, its report). "%1", "%2",
// ... stand for the values filled in (FillText).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace goniogrid::plot::texts {

inline constexpr std::u16string_view kNoCrs =
    u"Не задана система координат планшета. GeoJSON и KML пишутся в долготе и широте "
    u"WGS 84, и для пересчёта нужна система координат, в которой даны координаты "
    u"планшета: код EPSG (например, EPSG:28404), строка PROJ или WKT";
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
inline constexpr std::u16string_view kMissingGrid =
    u"PROJ не нашёл файла сетки «%2», нужного для пересчёта из системы координат «%1» в "
    u"WGS 84 (из сети файлы сеток не загружаются)";
inline constexpr std::u16string_view kGridNotFile =
    u"Файл сетки «%2», нужный для пересчёта из системы координат «%1» в WGS 84, — не обычный "
    u"файл";
inline constexpr std::u16string_view kNoOperation =
    u"PROJ не нашёл пересчёта из системы координат «%1» в WGS 84: %2";
inline constexpr std::u16string_view kCannotTransform =
    u"PROJ не может пересчитать точку X %1, Y %2 из системы координат «%3» в долготу и "
    u"широту (%4): точка вне области этой системы координат. Файл не записан";
inline constexpr std::u16string_view kOutsideArea =
    u"Точка X %1, Y %2 лежит вне области действия системы координат «%3» (%4: долгота "
    u"от %5 до %6°, широта от %7 до %8°); она пришлась бы на долготу %9°, широту %10°. "
    u"Файл не записан";
inline constexpr std::u16string_view kCannotReturn =
    u"PROJ не может пересчитать долготу %1°, широту %2° в систему координат «%3» (%4). "
    u"Файл не записан";
inline constexpr std::u16string_view kNoReturn = u"обратный пересчёт не возвращает точку на место";
inline constexpr std::u16string_view kUnknownReason = u"причина не названа";

// In the files.
inline constexpr std::u16string_view kDocumentName = u"goniogrid";
inline constexpr std::u16string_view kBoardName = u"Планшет";

// The pattern with "%1", "%2", ... replaced by the texts in order.
std::u16string FillText(std::u16string_view pattern, std::initializer_list<std::u16string> args);

// The fix from two angles.

// "Поле «α»: …"
inline constexpr std::u16string_view kFieldOpen = u"Поле «";
inline constexpr std::u16string_view kFieldClose = u"»: ";
inline constexpr std::u16string_view kNotNumber = u"не число";
inline constexpr std::u16string_view kNotAngle = u"не угол (пример: 32.5, 32°15.5', 32 15 30)";
inline constexpr std::u16string_view kAngleRange = u"угол должен быть больше 0° и меньше 180°";
inline constexpr std::u16string_view kSigmaRange =
    u"ошибка угла должна быть больше 0° и меньше 10°";
// A coordinate beyond what the grid's single-precision marks can hold.
inline constexpr std::u16string_view kCoordinateRange =
    u"координата должна быть по модулю не больше 3.4E38 м";
// "Знаки A и B совпадают"
inline constexpr std::u16string_view kMarks = u"Знаки ";
inline constexpr std::u16string_view kAnd = u" и ";
inline constexpr std::u16string_view kCoincide = u" совпадают";
inline constexpr std::u16string_view kCollinear = u"Знаки A, B и C лежат на одной прямой";

inline constexpr std::u16string_view kDanger =
    u"Точка близка к опасной окружности: засечка ненадёжна";
// kDanger + " (окружности пересекаются под углом 0.4°, меньше 1°)"
inline constexpr std::u16string_view kCrossingOpen = u" (окружности пересекаются под углом ";
inline constexpr std::u16string_view kCrossingClose = u"°, меньше 1°)";
// Angles and marks whose construction leaves the range of the arithmetic
// (an angle of a few billionths of a degree against marks a light-year
// apart): no number can say where the position is.
inline constexpr std::u16string_view kBeyondRange =
    u"Засечка не вычисляется: по этим знакам и углам точка уходит за пределы чисел";
inline constexpr std::u16string_view kOnDangerCircle =
    u"Точка на опасной окружности: засечка не определена";
inline constexpr std::u16string_view kNoPosition =
    u"Нет точки, из которой A–B видна под углом α, а B–C под углом β "
    u"(справа налево: A, B, C)";

// The report of a fix, line by line:
// "Положение: X 6262345.123 м, Y 4552345.678 м"
// "На планшете: x 23.46 см, y 12.34 см" (and " — вне планшета")
// "Окружности пересекаются под углом 45.6°"
// "Эллипс ошибок (σ 0°01′00″): 1.23 × 0.57 м, большая ось по азимуту 123.4°"
inline constexpr std::u16string_view kPosition = u"Положение: X ";
inline constexpr std::u16string_view kMetreY = u" м, Y ";
inline constexpr std::u16string_view kMetre = u" м";
inline constexpr std::u16string_view kOnBoard = u"На планшете: x ";
inline constexpr std::u16string_view kCmY = u" см, y ";
inline constexpr std::u16string_view kCm = u" см";
inline constexpr std::u16string_view kOffBoard = u" — вне планшета";
inline constexpr std::u16string_view kCrossing = u"Окружности пересекаются под углом ";
inline constexpr std::u16string_view kEllipse = u"Эллипс ошибок (σ ";
inline constexpr std::u16string_view kEllipseAxes = u"): ";
inline constexpr std::u16string_view kTimes = u" × ";
inline constexpr std::u16string_view kEllipseBearing = u" м, большая ось по азимуту ";

}  // namespace goniogrid::plot::texts
