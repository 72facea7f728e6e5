// The texts a build shows besides its numbers.
#pragma once

#include <string_view>

namespace goniogrid::road::texts {

inline constexpr std::u16string_view kStartAngle = u"Начальный угол ";
inline constexpr std::u16string_view kEndAngle = u"Конечный угол ";
inline constexpr std::u16string_view kNegativeScale =
    u"Знаменатель масштаба не может быть отрицательным";

}  // namespace goniogrid::road::texts
