// The texts of the picture and its sheets.
#pragma once

#include <string_view>

#include "plot/tile_texts.h"

namespace goniogrid::picture::texts {

inline constexpr std::u16string_view kCannotPaint = u"Не удалось начать рисование чертежа";
inline constexpr std::u16string_view kNoScale =
    u"Чертёж в масштабе невозможен: знаменатель масштаба равен нулю";
inline constexpr std::u16string_view kSheetTooLarge =
    u"Чертёж в масштабе невозможен: лист слишком велик";
// "Лист W × H см больше наибольшего листа PDF (508 × 508 см)"
inline constexpr std::u16string_view kPdfSheet = u"Лист ";
inline constexpr std::u16string_view kPdfTimes = u" × ";
inline constexpr std::u16string_view kPdfTooLarge =
    u" см больше наибольшего листа PDF (508 × 508 см)";

// The pages of a tiled sheet: plot/tile_texts.h, shared with the page's
// print.
using namespace plot::texts;

}  // namespace goniogrid::picture::texts
