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
inline constexpr std::u16string_view kOverlayPrevious = u"Наложить предыдущую сетку";
inline constexpr std::u16string_view kFixMenu = u"Засечка…";
// The picture's zoom.
inline constexpr std::u16string_view kZoomIn = u"Увеличить";
inline constexpr std::u16string_view kZoomOut = u"Уменьшить";
inline constexpr std::u16string_view kZoomFit = u"По размеру окна";

// The window "Засечка".
inline constexpr std::u16string_view kFixTitle = u"Засечка";
inline constexpr std::u16string_view kFixHint =
    u"Знаки справа налево: A, B, C. α — угол между A и B, β — между B и C;\n"
    u"градусы (32.5) или градусы, минуты, секунды (32°15.5', 32 15 30).";
inline constexpr std::u16string_view kFixBaseTip =
    u"Базовая точка сетки, показанной в окне «Сетка»: меняется с новым построением";
inline constexpr std::u16string_view kFixX = u"X, м";
inline constexpr std::u16string_view kFixY = u"Y, м";
inline constexpr std::u16string_view kFixSigma = u"σ угла";
inline constexpr std::u16string_view kFixCompute = u"Вычислить";
inline constexpr std::u16string_view kFixClose = u"Закрыть";
// The fields as the messages name them, in the order A: X, A: Y, B: X, B: Y,
// C: X, C: Y, α, β, σ.
inline constexpr std::u16string_view kFixFieldNames[] = {
    u"A: X", u"A: Y", u"B: X", u"B: Y", u"C: X", u"C: Y", u"α", u"β", u"σ угла"};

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

// The menu bar: the menus, the entries of the file menu, and those of the
// grid menu that the context menus do not have; "&" before the letter
// underlined.
inline constexpr std::u16string_view kFileMenu = u"&Файл";
inline constexpr std::u16string_view kGridMenu = u"&Сетка";
inline constexpr std::u16string_view kHelpMenu = u"С&правка";
inline constexpr std::u16string_view kOpenBoard = u"&Открыть…";
inline constexpr std::u16string_view kSaveBoard = u"&Сохранить доску…";
inline constexpr std::u16string_view kRecentBoards = u"&Недавние доски";
inline constexpr std::u16string_view kQuit = u"В&ыход";
inline constexpr std::u16string_view kSaveCsv = u"Сохранить как &CSV…";
inline constexpr std::u16string_view kUserGuide = u"&Руководство";
inline constexpr std::u16string_view kAbout = u"&О программе";

// The board file: its dialogs, and why one cannot be opened.
inline constexpr std::u16string_view kOpenBoardTitle = u"Открыть доску";
inline constexpr std::u16string_view kSaveBoardTitle = u"Сохранить доску";
inline constexpr std::u16string_view kBoardFilter =
    u"Доска goniogrid (*.goniogrid);;Все файлы (*)";
inline constexpr std::u16string_view kBoardName = u"доска.goniogrid";
inline constexpr std::u16string_view kBoardNotOpened = u"Не удалось открыть доску «%1».";
inline constexpr std::u16string_view kBoardUnreadable = u"Файл не читается: %1.";
inline constexpr std::u16string_view kBoardNotRegular = u"Это не обычный файл, а папка или устройство.";
inline constexpr std::u16string_view kBoardTooLarge =
    u"Файл больше 1 МиБ: доска goniogrid намного меньше.";
inline constexpr std::u16string_view kBoardNotJson =
    u"Это не доска goniogrid: текст файла не JSON (строка %1, столбец %2).";
inline constexpr std::u16string_view kBoardNotObject =
    u"Это не доска goniogrid: в файле не объект JSON.";
inline constexpr std::u16string_view kBoardRepeatedKey = u"Ключ «%1» в файле повторён.";
inline constexpr std::u16string_view kBoardNotString =
    u"Значение ключа «%1» не строка: тексты полей пишутся в кавычках.";
inline constexpr std::u16string_view kBoardNulCharacter = u"Значение ключа «%1» содержит символ NUL.";
inline constexpr std::u16string_view kBoardUnknownKey = u"Неизвестный ключ «%1»: это не доска goniogrid этой версии.";
inline constexpr std::u16string_view kBoardNoFormat =
    u"Это не доска goniogrid: нет ключа «format» со значением «goniogrid-board 1».";
inline constexpr std::u16string_view kBoardOtherFormat =
    u"Формат файла «%1», а эта версия программы читает только «goniogrid-board 1».";
inline constexpr std::u16string_view kBoardBadPaper =
    u"Бумага «%1» неизвестна: бывает A4, A3, A2 или Letter.";
inline constexpr std::u16string_view kBoardBadOrientation =
    u"Ориентация «%1» неизвестна: бывает portrait, landscape или auto.";
inline constexpr std::u16string_view kBoardBadMillimetres =
    u"Значение ключа «%1» («%2») не число миллиметров: пишется цифрами с точкой, 0 или больше.";
inline constexpr std::u16string_view kBoardMarkHalf =
    u"В файле одна координата знака C: «xc» и «yc» даются вместе.";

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

// The error box's line under the message when a field's text failed: the
// field's name (symbol and meaning, or the scale's meaning), then its rule.
inline constexpr std::u16string_view kFieldHelpNumber =
    u"Поле «%1»: число пишется цифрами, с точкой перед дробной частью, например %2";
inline constexpr std::u16string_view kFieldHelpCoordinateRange =
    u"Поле «%1»: координата должна быть по модулю не больше 3.4E38 м";
inline constexpr std::u16string_view kFieldHelpScaleSign =
    u"Поле «%1»: знаменатель масштаба — положительное число, например %2";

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
// Asked before more than plot::kManyPages pages: "Получится больше 500
// страниц PDF: сборочный лист и 630 листов A4, …\n\nСохранить все? …".
inline constexpr std::u16string_view kManyPagesStart = u"Получится больше ";
inline constexpr std::u16string_view kManyPagesMiddle = u" страниц PDF: ";
inline constexpr std::u16string_view kManyPagesEnd =
    u"\n\nСохранить все? Страниц будет меньше на бумаге побольше или в более мелком масштабе.";
inline constexpr std::u16string_view kPrintPreviewTitle = u"Печать сетки по листам";

// Files for CAD and GIS: the submenu, its entries, their save dialogs.
inline constexpr std::u16string_view kGisExport = u"Экспорт для САПР/ГИС";
inline constexpr std::u16string_view kExportDxf = u"DXF…";
inline constexpr std::u16string_view kExportGeoJson = u"GeoJSON…";
inline constexpr std::u16string_view kExportKml = u"KML…";
inline constexpr std::u16string_view kExportDxfTitle = u"Экспорт в DXF";
inline constexpr std::u16string_view kExportDxfFilter = u"Чертёж DXF (*.dxf);;Все файлы (*)";
inline constexpr std::u16string_view kExportDxfName = u"сетка.dxf";
inline constexpr std::u16string_view kExportGeoJsonTitle = u"Экспорт в GeoJSON";
inline constexpr std::u16string_view kExportGeoJsonFilter =
    u"GeoJSON (*.geojson *.json);;Все файлы (*)";
inline constexpr std::u16string_view kExportGeoJsonName = u"сетка.geojson";
inline constexpr std::u16string_view kExportKmlTitle = u"Экспорт в KML";
inline constexpr std::u16string_view kExportKmlFilter = u"KML (*.kml);;Все файлы (*)";
inline constexpr std::u16string_view kExportKmlName = u"сетка.kml";

// The dialog that asks for the board's coordinate system.
inline constexpr std::u16string_view kCrsTitle = u"Система координат планшета";
inline constexpr std::u16string_view kCrsPrompt =
    u"Система координат, в которой даны координаты планшета: код EPSG, строка PROJ или WKT. "
    u"Файл будет записан в долготе и широте WGS 84.";
inline constexpr std::u16string_view kCrsPlaceholder = u"например, EPSG:28404";
inline constexpr std::u16string_view kCrsEmpty = u"Введите систему координат.";
// Its operations to WGS 84: "%1" the name, "%2" the accuracy, "%3" the default.
inline constexpr std::u16string_view kCrsShift = u"Пересчёт в WGS 84: %1, точность %2.";
inline constexpr std::u16string_view kCrsShiftChosen =
    u"Пересчёт в WGS 84: %1, точность %2 — выбран вместо пересчёта по умолчанию (%3).";
inline constexpr std::u16string_view kCrsShifts =
    u"Пересчёт в WGS 84 по умолчанию у разных углов планшета разный: %1.";
inline constexpr std::u16string_view kCrsOperations =
    u"Пересчёты в WGS 84, которые PROJ предлагает для этого планшета:";
inline constexpr std::u16string_view kCrsDefaultMark = u"%1 (по умолчанию)";
inline constexpr std::u16string_view kCrsColumnName = u"Пересчёт";
inline constexpr std::u16string_view kCrsColumnAccuracy = u"Точность";
inline constexpr std::u16string_view kCrsColumnArea = u"Область применения";
inline constexpr std::u16string_view kCancel = u"Отмена";

}  // namespace goniogrid::ui::texts
