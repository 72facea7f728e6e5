// The texts of a log that cannot be read, or a row of it: Russian, after
// "строка N: ".
#pragma once

#include <string_view>

namespace goniogrid::formats::log_texts {

inline constexpr std::u16string_view kEmpty = u"журнал пуст: нет строки заголовка";
inline constexpr std::u16string_view kNoSeparator =
    u"в заголовке нет разделителя: точки с запятой, запятой или табуляции";
// kManySeparators + "«;» и «,»"
inline constexpr std::u16string_view kManySeparators = u"в заголовке разные разделители: ";
inline constexpr std::u16string_view kUnknownColumn = u"неизвестный столбец «";
inline constexpr std::u16string_view kTwiceColumn = u"столбец дважды: «";
// "… (столбцы журнала: id, alpha, beta, depth, xa, ya, xb, yb, xc, yc)"
inline constexpr std::u16string_view kColumnsAre = u"» (столбцы журнала: ";
inline constexpr std::u16string_view kNoColumn = u"в заголовке нет столбца ";

inline constexpr std::u16string_view kBlank = u"пустая строка";
// "полей 3, а столбцов в заголовке 4 (разделитель «;»)"
inline constexpr std::u16string_view kCellsOpen = u"полей ";
inline constexpr std::u16string_view kCellsColumns = u", а столбцов в заголовке ";
inline constexpr std::u16string_view kCellsSeparator = u" (разделитель «";
inline constexpr std::u16string_view kCellsClose = u"»)";
inline constexpr std::u16string_view kTab = u"табуляция";
inline constexpr std::u16string_view kOpenQuote = u"кавычка не закрыта";
inline constexpr std::u16string_view kAfterQuote = u"после закрывающей кавычки не разделитель";
inline constexpr std::u16string_view kNotUtf8 = u"текст не в UTF-8";
// "длиннее 65536 байт"
inline constexpr std::u16string_view kTooLongOpen = u"длиннее ";
inline constexpr std::u16string_view kTooLongClose = u" байт";
inline constexpr std::u16string_view kNotJson = u"не JSON";
inline constexpr std::u16string_view kNotObject = u"не объект JSON";
inline constexpr std::u16string_view kUnknownKey = u"неизвестный ключ «";
// "ключ «alpha»: значение не строка и не число"
inline constexpr std::u16string_view kKeyOpen = u"ключ «";
inline constexpr std::u16string_view kBadValue = u"»: значение не строка и не число";

}  // namespace goniogrid::formats::log_texts
