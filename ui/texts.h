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
inline constexpr std::u16string_view kCancel = u"Отмена";

}  // namespace goniogrid::ui::texts
