// The texts of the help window and the About box.
#pragma once

#include <string_view>

namespace goniogrid::ui::texts {

// The guide inside the program (a Qt resource) and its licence text.
inline constexpr char kGuideUrl[] = "qrc:/goniogrid/help/index.html";
inline constexpr char kLicenseResource[] = ":/goniogrid/about/LICENSE";

inline constexpr std::u16string_view kGuideTitle = u"Руководство пользователя";
inline constexpr std::u16string_view kGuideBack = u"Назад";
inline constexpr std::u16string_view kGuideForward = u"Вперёд";
inline constexpr std::u16string_view kGuideContents = u"Содержание";

inline constexpr std::u16string_view kAboutTitle = u"О программе";
// The line of what the program does.
inline constexpr std::u16string_view kAboutWhat =
    u"Строит гониометрическую сетку для планшета: кривые, из точек которых "
    u"базис между двумя пунктами виден под целыми углами, в сантиметрах карты "
    u"от юго-западного угла планшета; находит место по двум углам (засечка).";
// %1: "x87 extended" or "software extended".
inline constexpr std::u16string_view kAboutArithmetic =
    u"Арифметика: %1 (80-битный расширенный тип)";
// %1: the licence's name, %2: the copyright line.
inline constexpr std::u16string_view kAboutLicense =
    u"Свободная программа по лицензии %1 (текст лицензии — в подробностях).\n%2";

}  // namespace goniogrid::ui::texts
