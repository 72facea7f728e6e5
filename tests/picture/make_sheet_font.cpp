// Writes web/sheet_font_table.cpp: the sheets' font as Qt measures it on the
// SVG sheet, at the sizes the sheets write in (picture/sheet_export.cpp), for
// the page's layout of the sheet (web/sheet_font.h). Run after a change of
// the sheets' sizes, of Qt or of the font:
//   QT_QPA_PLATFORM=offscreen build/tests/picture/make_sheet_font web/sheet_font_table.cpp
// goniogrid_sheet_font_test fails until the table is what Qt measures.
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "picture/svg_writer.h"
#include "picture/text.h"
#include "tests/picture/sheet_font_chars.h"

namespace goniogrid::picture {
namespace {

FILE* out = stdout;

// A length Qt reports, in 64ths; every one is whole.
long Units(qreal length) {
  const qreal units = length * 64;
  if (units != std::round(units)) {
    std::fprintf(stderr, "make_sheet_font: %.17g is not in 64ths of a unit\n", length);
    std::exit(1);
  }
  return std::lround(units);
}

void Size(const QFontMetricsF& metrics, qreal points, int index, const QString& chars) {
  std::fprintf(out, "\n// %g points.\nconst TSheetGlyph kGlyphs%d[] = {\n", points, index);
  for (const QChar c : chars) {
    std::fprintf(out, "    {0x%04X, %ld, %ld},\n", c.unicode(), Units(metrics.horizontalAdvance(c)),
                Units(metrics.horizontalAdvance(QString(c))));
  }
  std::fprintf(out, "};\n\nconst TSheetKern kKerns%d[] = {\n", index);
  for (const QChar a : chars) {
    const qreal alone = metrics.horizontalAdvance(QString(a));
    for (const QChar b : chars) {
      const long adjust = Units(metrics.horizontalAdvance(QString(a) + b)) - Units(alone) -
                          Units(metrics.horizontalAdvance(QString(b)));
      if (adjust != 0) std::fprintf(out, "    {0x%04X, 0x%04X, %ld},\n", a.unicode(), b.unicode(), adjust);
    }
  }
  std::fprintf(out, "};\n");
}

}  // namespace
}  // namespace goniogrid::picture

int main(int argc, char** argv) {
  using namespace goniogrid::picture;
  QGuiApplication application(argc, argv);
  if (argc != 2 || !(out = std::fopen(argv[1], "w"))) {
    std::fprintf(stderr, "usage: make_sheet_font FILE.cpp\n");
    return 2;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The sheet's device, as the SVG sheet is written on.
  const TSvgWriter device(buffer, QSize(100, 100), 72, QString(), QString());
  const qreal sizes[] = {6.5, 9, 10};
  const QString chars = SheetFontChars();
  std::fprintf(out, 
      "// The sheets' font as Qt measures it on the SVG sheet: made by\n"
      "// tests/picture/make_sheet_font (see there); not to be edited by hand.\n"
      "#include <iterator>\n\n#include \"web/sheet_font.h\"\n\nnamespace goniogrid::web {\nnamespace {\n");
  int index = 0;
  for (const qreal points : sizes) Size(QFontMetricsF(SheetFont(points), &device), points, index++, chars);
  std::fprintf(out, "\n}  // namespace\n\nconst char16_t kSheetFontFamily[] = u\"%s\";\n\n"
              "const TSheetFontSize kSheetFontSizes[] = {\n",
              SheetFont(9).family().toUtf8().constData());
  index = 0;
  for (const qreal points : sizes) {
    const QFontMetricsF m(SheetFont(points), &device);
    std::fprintf(out, "    {%g, %ld, %ld, %ld, %ld, %ld, kGlyphs%d, std::size(kGlyphs%d), kKerns%d,\n"
                "     std::size(kKerns%d)},\n",
                points, Units(m.ascent()), Units(m.descent()), Units(m.height()),
                Units(m.lineSpacing()), Units(m.xHeight()), index, index, index, index);
    ++index;
  }
  std::fprintf(out, "};\n\nconst std::size_t kSheetFontSizeCount = std::size(kSheetFontSizes);\n\n"
              "}  // namespace goniogrid::web\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
