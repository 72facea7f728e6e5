// The table of the sheets' font the page lays its sheet out with
// (web/sheet_font.h) is what Qt measures on the SVG sheet: for every size
// the sheets write in, every character the program can write alone and in
// every pair, the font's heights, and texts of several scripts, signs and
// blanks as the sheets write them. When Qt, the font or the sheets' sizes
// change, this fails until tests/picture/make_sheet_font has made the table
// again.
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QtTest/QtTest>
#include <random>

#include "picture/svg_writer.h"
#include "picture/text.h"
#include "tests/picture/sheet_font_chars.h"
#include "web/sheet_font.h"

namespace goniogrid::picture {
namespace {

class SheetFontTest : public QObject {
  Q_OBJECT

 private:
  QByteArray bytes_;
  QBuffer buffer_{&bytes_};
  std::unique_ptr<TSvgWriter> device_;
  const qreal sizes_[3] = {6.5, 9, 10};

  QFontMetricsF Metrics(qreal points) const { return QFontMetricsF(SheetFont(points), device_.get()); }

  static const web::TSheetFontSize& Size(qreal points) {
    const web::TSheetFontSize* size = web::TSheetFont::Find(points);
    if (size == nullptr) qFatal("no table for %g points", points);
    return *size;
  }

 private Q_SLOTS:
  void initTestCase() {
    buffer_.open(QIODevice::WriteOnly);
    // The device the SVG sheet is painted on (picture/sheet_export.cpp).
    device_ = std::make_unique<TSvgWriter>(buffer_, QSize(100, 100), 72, QString(), QString());
  }

  void FamilyAndHeightsAsQt() {
    QCOMPARE(QString::fromUtf16(web::kSheetFontFamily), SheetFont(9).family());
    QCOMPARE(web::kSheetFontSizeCount, std::size(sizes_));
    for (const qreal points : sizes_) {
      const QFontMetricsF m = Metrics(points);
      const web::TSheetFont font(Size(points));
      QCOMPARE(font.Ascent(), m.ascent());
      QCOMPARE(font.Descent(), m.descent());
      QCOMPARE(font.Height(), m.height());
      QCOMPARE(font.LineSpacing(), m.lineSpacing());
      QCOMPARE(font.XHeight(), m.xHeight());
    }
  }

  void EveryCharacterAndPairAsQt() {
    const QString chars = SheetFontChars();
    for (const qreal points : sizes_) {
      const QFontMetricsF m = Metrics(points);
      const web::TSheetFont font(Size(points));
      int wrong = 0;
      for (const QChar a : chars) {
        if (font.CharAdvance(a.unicode()) != m.horizontalAdvance(a)) ++wrong;
        for (const QChar b : chars) {
          const QString pair = QString(a) + b;
          if (font.Advance(pair.toStdU16String()) != m.horizontalAdvance(pair) && wrong++ < 5)
            qWarning() << points << "pt:" << pair << font.Advance(pair.toStdU16String())
                       << m.horizontalAdvance(pair);
        }
      }
      QCOMPARE(wrong, 0);
    }
  }

  void TextsAsQt() {
    QStringList texts = {
        QStringLiteral("Гониометрическая сетка, масштаб 1:10000"),
        QStringLiteral("Левый пункт A: X 6255000, Y 4540000     Правый пункт B: X 6254000, Y 4545000"),
        QStringLiteral("Начальный угол 24, конечный угол 14; кривые от 24° до 15°"),
        QStringLiteral("A–B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000); кривые от 24° до 15°"),
        QStringLiteral("B–C: B (X 6254000, Y 4545000), C (X 6257000, Y 4570000); кривые от 138° до 94°"),
        QStringLiteral("P — место по засечке, эллипс ошибок ×10"),
        QStringLiteral("6.26E+15 -4.5E-7 1.#INF NAN AVAWAT Ty.  α 17°49.8′ β 115°56″ σ"),
    };
    // And texts of characters drawn at random, of every script mixed.
    const QString chars = SheetFontChars();
    std::mt19937 rng(22);
    std::uniform_int_distribution<qsizetype> pick(0, chars.size() - 1);
    std::uniform_int_distribution<int> length(1, 16);
    for (int i = 0; i < 3000; ++i) {
      QString text;
      for (int n = length(rng); n > 0; --n) text += chars[pick(rng)];
      texts << text;
    }
    for (const qreal points : sizes_) {
      const QFontMetricsF m = Metrics(points);
      const web::TSheetFont font(Size(points));
      for (const QString& text : texts)
        QVERIFY2(font.Advance(text.toStdU16String()) == m.horizontalAdvance(text),
                 qPrintable(QStringLiteral("%1 pt: %2").arg(points).arg(text)));
    }
  }
};

}  // namespace
}  // namespace goniogrid::picture

QTEST_MAIN(goniogrid::picture::SheetFontTest)
#include "goniogrid_sheet_font_test.moc"
