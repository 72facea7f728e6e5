// The layout's geometry and Qt's agree to the bit: plot::TBox, TSegment and
// BoundingBox against QRectF, QLineF and QPolygonF on boxes of every kind
// (negative, empty, touching, beyond one another, NaN), so that the labels
// placed in plot/ are placed where they were placed with Qt's types; and the
// Qt measure reports what QFontMetricsF reports.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QtTest/QtTest>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "picture/text.h"
#include "picture/text_measure.h"
#include "plot/box.h"

namespace goniogrid::picture {
namespace {

// Equal to the bit, NaN equal to NaN.
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

bool Same(const plot::TBox& b, const QRectF& r) {
  return Same(b.X, r.x()) && Same(b.Y, r.y()) && Same(b.W, r.width()) && Same(b.H, r.height());
}

QRectF Qt(const plot::TBox& b) {
  return {b.X, b.Y, b.W, b.H};
}

class TextMeasureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void BoxesAsQt() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Edges and sizes that meet, touch and pass one another.
    const double at[] = {-3, 0, 0.1, 1, 2.5, 3, nan};
    const double size[] = {-2, -0.1, 0, 0.1, 1, 2.5, nan};
    std::vector<plot::TBox> boxes;
    for (const double x : at)
      for (const double w : size) boxes.push_back({x, 1, w, 2});
    for (const double y : at)
      for (const double h : size) boxes.push_back({1, y, 2, h});
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-5, 5);
    for (int i = 0; i < 400; ++i) boxes.push_back({any(rng), any(rng), any(rng), any(rng)});

    for (const plot::TBox& a : boxes) {
      const QRectF qa = Qt(a);
      QVERIFY(Same(a.Normalised(), qa.normalized()));
      QCOMPARE(a.Valid(), qa.isValid());
      QVERIFY(Same(a.Right(), qa.right()) && Same(a.Bottom(), qa.bottom()));
      QVERIFY(Same(a.Centre().X, qa.center().x()) && Same(a.Centre().Y, qa.center().y()));
      QVERIFY(Same(a.Adjusted(0.3, -0.7, -1.1, 2.9), qa.adjusted(0.3, -0.7, -1.1, 2.9)));
      QVERIFY(Same(a.Translated({0.1, -0.2}), qa.translated(QPointF(0.1, -0.2))));
      for (const plot::TBox& b : boxes) {
        const QRectF qb = Qt(b);
        QCOMPARE(a.Contains(b), qa.contains(qb));
        QCOMPARE(a.Intersects(b), qa.intersects(qb));
        const plot::TPoint p{b.X, b.Y};
        QCOMPARE(a.Contains(p), qa.contains(QPointF(p.X, p.Y)));
      }
    }
  }

  void SegmentsAndPolygonsAsQt() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double ends[] = {0, 1e-300, -1e-300, 1, 1 + 1e-13, 1 + 1e-11, 1e6, 1e6 + 1e-7, nan};
    for (const double a : ends) {
      for (const double b : ends) {
        QCOMPARE((plot::TSegment{{a, 2}, {b, 2}}.Null()), QLineF(a, 2, b, 2).isNull());
        QCOMPARE((plot::TSegment{{3, a}, {3, b}}.Null()), QLineF(3, a, 3, b).isNull());
      }
    }
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> any(-100, 100);
    for (int i = 0; i < 200; ++i) {
      plot::TPolygon polygon;
      QPolygonF q;
      for (int k = 0; k < 1 + i % 5; ++k) {
        polygon.push_back({any(rng), any(rng)});
        q << QPointF(polygon.back().X, polygon.back().Y);
      }
      QVERIFY(Same(plot::BoundingBox(polygon), q.boundingRect()));
    }
    QVERIFY(Same(plot::BoundingBox({}), QPolygonF().boundingRect()));
  }

  // What the layout is told of a font is what Qt measures on the device.
  void MeasureAsQt() {
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811);  // 300 dpi
    device.setDotsPerMeterY(11811);
    const QFont font = SheetFont(9);
    const QFontMetricsF metrics(font, &device);
    const TQtTextMeasure measure(font, &device);
    const QString text = QStringLiteral("6262345.5 м, угол 23.5°");
    QCOMPARE(measure.Advance(text.toStdU16String()), metrics.horizontalAdvance(text));
    QCOMPARE(measure.CharAdvance(u' '), metrics.horizontalAdvance(QChar(u' ')));
    QCOMPARE(measure.Ascent(), metrics.ascent());
    QCOMPARE(measure.Descent(), metrics.descent());
    QCOMPARE(measure.Height(), metrics.height());
    QCOMPARE(measure.LineSpacing(), metrics.lineSpacing());
    const double half = metrics.horizontalAdvance(text) / 2;
    const std::u16string cut = measure.Elided(text.toStdU16String(), half);
    QCOMPARE(QString::fromStdU16String(cut), metrics.elidedText(text, Qt::ElideRight, half));
    QVERIFY(cut.size() < static_cast<size_t>(text.size()) && cut.back() == u'…');
    QCOMPARE(measure.Elided(text.toStdU16String(), 1e6), text.toStdU16String());
  }
};

}  // namespace
}  // namespace goniogrid::picture

QTEST_MAIN(goniogrid::picture::TextMeasureTest)
#include "goniogrid_text_measure_test.moc"
