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
inline constexpr std::u16string_view kOverlayPrevious = u"Наложить предыдущую сетку";
inline constexpr std::u16string_view kFixMenu = u"Засечка…";

// The window "Засечка".
inline constexpr std::u16string_view kFixTitle = u"Засечка";
inline constexpr std::u16string_view kFixHint =
    u"Знаки справа налево: A, B, C. α — угол между A и B, β — между B и C;\n"
    u"градусы (32.5) или градусы, минуты, секунды (32°15.5', 32 15 30).";
inline constexpr std::u16string_view kFixX = u"X, м";
inline constexpr std::u16string_view kFixY = u"Y, м";
inline constexpr std::u16string_view kFixSigma = u"σ угла";
inline constexpr std::u16string_view kFixCompute = u"Вычислить";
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

}  // namespace goniogrid::ui::texts
