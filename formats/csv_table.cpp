/*
 * Builds the CSV table of a run's curves: the text is assembled in UTF-16, the form FloatToStr
 * yields, and is converted to UTF-8 once at the end.
 */
#include "formats/csv_table.h"

#include "numbers/float_to_str.h"
#include "numbers/utf.h"
#include "plot/fixed_text.h"
#include "plot/ground.h"

namespace goniogrid::formats {

std::string CsvTable(const road::TRunRecord& record) {
  // The frame is computed once per record and then used for the ground position of every point.
  const plot::TMapFrame frame = plot::MapFrame(record);
  std::u16string text = u"U;x_cm;y_cm;X_m;Y_m\n";
  for (const road::TRunCurve& curve : record.Curves) {
    // The angle text is formed once per curve and repeated at the start of each of its rows.
    const std::u16string U = FloatToStr(curve.U);
    for (const auto& [x_cm, y_cm] : curve.Points) {
      text += U;
      text += u';';
      text += FloatToStr(x_cm);
      text += u';';
      text += FloatToStr(y_cm);
      const plot::TGroundPoint ground = plot::GroundOfListed(frame, x_cm, y_cm);
      text += u';';
      text += Utf8ToUtf16(plot::FixedText(ground.X, 3));
      text += u';';
      text += Utf8ToUtf16(plot::FixedText(ground.Y, 3));
      text += u'\n';
    }
  }
  return Utf16ToUtf8(text);
}

}  // namespace goniogrid::formats
