#include "plot/csv_table.h"

#include "numbers/float_to_str.h"
#include "numbers/utf.h"

namespace goniogrid::plot {

std::string CsvTable(const TRunRecord& record) {
  std::u16string text = u"U;x_cm;y_cm\n";
  for (const TRunCurve& curve : record.Curves) {
    const std::u16string U = FloatToStr(curve.U);
    for (const auto& [x_cm, y_cm] : curve.Points) {
      text += U;
      text += u';';
      text += FloatToStr(x_cm);
      text += u';';
      text += FloatToStr(y_cm);
      text += u'\n';
    }
  }
  return Utf16ToUtf8(text);
}

}  // namespace goniogrid::plot
