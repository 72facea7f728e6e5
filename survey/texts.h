// The texts of survey/ that users read: those of the fix from two angles
// (what is wrong with its input, why it is refused, its report).
#pragma once

#include <string_view>

namespace goniogrid::survey::texts {

// "Поле «α»: …"
inline constexpr std::u16string_view kFieldOpen = u"Поле «";
inline constexpr std::u16string_view kFieldClose = u"»: ";
inline constexpr std::u16string_view kNotNumber = u"не число";
inline constexpr std::u16string_view kNotAngle = u"не угол (пример: 32.5, 32°15.5', 32 15 30)";
// Why a text is not an angle, when it says more than kNotAngle.
inline constexpr std::u16string_view kTooManyNumbers =
    u"не больше трёх чисел: градусы, минуты, секунды";
inline constexpr std::u16string_view kEarlyFraction =
    u"дробная часть бывает только у последнего числа";
inline constexpr std::u16string_view kUnitOrder =
    u"единицы идут по порядку: градусы, минуты, секунды";
inline constexpr std::u16string_view kMinutes60 = u"минуты должны быть меньше 60";
inline constexpr std::u16string_view kSeconds60 = u"секунды должны быть меньше 60";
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

// A row of a survey log: "строка 17: β «115 61» — минуты должны быть меньше
// 60", "строка 4: нет β", "строка 9: Знаки A и B совпадают".
inline constexpr std::u16string_view kRow = u"строка ";
inline constexpr std::u16string_view kRowColon = u": ";
inline constexpr std::u16string_view kQuoteOpen = u" «";
inline constexpr std::u16string_view kQuoteDash = u"» — ";
inline constexpr std::u16string_view kMissing = u"нет ";
inline constexpr std::u16string_view kDepth = u"глубина";
// "строка 12: у знака C нет yc" (a mark is given by both its columns)
inline constexpr std::u16string_view kMarkHalfOpen = u"у знака ";
inline constexpr std::u16string_view kMarkHalfNo = u" нет ";
inline constexpr std::u16string_view kNoC = u"нет знака C: столбцов xc и yc или --xc и --yc";

}  // namespace goniogrid::survey::texts
