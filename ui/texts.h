// The window's own texts: captions, menu entries, dialog titles.
#pragma once

#include <string_view>

namespace goniogrid::ui::texts {

inline constexpr std::u16string_view kMainTitle = u"Построение гониометрической сетки";
inline constexpr std::u16string_view kBoard = u"Планшет";
inline constexpr std::u16string_view kLeftPoint = u"Левый пункт";
inline constexpr std::u16string_view kRightPoint = u"Правый пункт";
inline constexpr std::u16string_view kBuild = u"Построить";
inline constexpr std::u16string_view kPictureTitle = u"Сетка";
// A click while the most nested builds allowed are running.
inline constexpr std::u16string_view kBuildRunning =
    u"Построение уже выполняется: дождитесь окончания начатых построений";

inline constexpr std::u16string_view kShowPicture = u"Показать сетку…";
inline constexpr std::u16string_view kCopyAll = u"Копировать всё";
inline constexpr std::u16string_view kSaveTable = u"Сохранить таблицу…";
inline constexpr std::u16string_view kSavePdf = u"Сохранить как PDF…";
inline constexpr std::u16string_view kSaveSvg = u"Сохранить как SVG…";

// Save dialogs: title, filter, suggested name.
inline constexpr std::u16string_view kSaveTableTitle = u"Сохранить таблицу";
inline constexpr std::u16string_view kSaveTableFilter = u"Таблица CSV (*.csv);;Все файлы (*)";
inline constexpr std::u16string_view kSaveTableName = u"сетка.csv";
inline constexpr std::u16string_view kSavePdfTitle = u"Сохранить как PDF";
inline constexpr std::u16string_view kSavePdfFilter = u"Документ PDF (*.pdf);;Все файлы (*)";
inline constexpr std::u16string_view kSavePdfName = u"сетка.pdf";
inline constexpr std::u16string_view kSaveSvgTitle = u"Сохранить как SVG";
inline constexpr std::u16string_view kSaveSvgFilter = u"Рисунок SVG (*.svg);;Все файлы (*)";
inline constexpr std::u16string_view kSaveSvgName = u"сетка.svg";

// What each edit field holds, in the order of road::kFields (Edit1 .. Edit9).
// The accessible name and the tooltip of a coordinate field are its symbol,
// " — ", this meaning and the unit ("Xs — южная граница планшета, м"); the
// scale's are its meaning and an example made of its default.
inline constexpr std::u16string_view kFieldMeanings[] = {
    u"южная граница планшета",     u"северная граница планшета", u"западная граница планшета",
    u"восточная граница планшета", u"левый пункт, X",            u"левый пункт, Y",
    u"правый пункт, X",            u"правый пункт, Y",           u"Знаменатель масштаба"};
inline constexpr std::u16string_view kMetresUnit = u"м";
// The scale's example: "например 10000 для 1:10 000".
inline constexpr std::u16string_view kScaleExample = u"например %1 для 1:%2";

// The accessible names of the lists and the button's description.
inline constexpr std::u16string_view kList1Name = u"x — к северу от южной границы, см";
inline constexpr std::u16string_view kList2Name = u"y — к востоку от западной границы, см";
inline constexpr std::u16string_view kBuildDescription =
    u"Строит сетку по полям и добавляет её точки в списки x и y";

}  // namespace goniogrid::ui::texts
