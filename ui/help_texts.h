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
// %1: "x87 extended" or "software extended", as --version names it.
inline constexpr std::u16string_view kAboutArithmetic =
    u"Арифметика: %1 — все вычисления в 80-битном расширенном типе, "
    u"с одними и теми же цифрами на любом процессоре.";
// %1: the licence's name, %2: the copyright line.
inline constexpr std::u16string_view kAboutLicense =
    u"Свободная программа по лицензии %1.\n%2";
inline constexpr std::u16string_view kAboutLicenseTextName = u"Текст лицензии";
inline constexpr std::u16string_view kAboutClose = u"Закрыть";

}  // namespace goniogrid::ui::texts
