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
inline constexpr std::u16string_view kSaveTiledPdf = u"Сохранить PDF по листам…";
inline constexpr std::u16string_view kPrint = u"Печать…";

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

inline constexpr std::u16string_view kSaveTiledPdfTitle = u"Сохранить PDF по листам";
inline constexpr std::u16string_view kSaveTiledPdfName = u"сетка по листам.pdf";

// The dialog of "Сохранить PDF по листам…" and the print preview.
inline constexpr std::u16string_view kTileDialogTitle = u"PDF по листам";
inline constexpr std::u16string_view kPaper = u"Бумага:";
inline constexpr std::u16string_view kOrientation = u"Ориентация:";
inline constexpr std::u16string_view kOrientationAutomatic = u"Автоматически (меньше листов)";
inline constexpr std::u16string_view kPortrait = u"Книжная";
inline constexpr std::u16string_view kLandscape = u"Альбомная";
inline constexpr std::u16string_view kMargin = u"Поля принтера, мм:";
inline constexpr std::u16string_view kOverlap = u"Перекрытие листов, мм:";
inline constexpr std::u16string_view kPages = u"Листы:";
inline constexpr std::u16string_view kAssemblyAnd = u"Сборочный лист и ";
inline constexpr std::u16string_view kPrintAtFullSize =
    u"Печатайте в масштабе 100 % («без масштабирования»): только так 1 см карты "
    u"равен 1 см бумаги. Проверьте отрезок 10 см внизу каждого листа.";
inline constexpr std::u16string_view kPrintPreviewTitle = u"Печать сетки по листам";

}  // namespace goniogrid::ui::texts
