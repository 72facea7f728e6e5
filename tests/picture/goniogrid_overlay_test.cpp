// Two families on one sheet, and a fix on the picture: where each thing is
// drawn and in which colour, measured in the SVG and in painted images.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest/QtTest>
#include <cmath>
#include <vector>

#include "pdf_box.h"
#include "picture/grid_picture.h"
#include "picture/overlay.h"
#include "picture/sheet_export.h"
#include "picture/style.h"
#include "plot/map_frame.h"
#include "run_capture.h"
#include "survey/resection.h"
#include "tests/ext_support.h"

namespace goniogrid::picture {
namespace {

constexpr double kPtPerCm = 72 / 2.54;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

using test::F;

// The defaults, and the family B–C from the defaults' B to a third mark C
// (6257000, 4570000) east of the board.
test::TCapturedRun Defaults() {
  return test::CaptureRun();
}
test::TCapturedRun FamilyBC() {
  return test::CaptureRun(
      {{F::Xa, u"6254000"}, {F::Ya, u"4545000"}, {F::Xb, u"6257000"}, {F::Yb, u"4570000"}});
}

struct TSvgMark {
  QPointF Centre;
  QString Color;  // the fill, or the stroke when there is no fill
};

struct TSvgText {
  QString Text;
  QString Color;  // the fill
};

// The circles of an SVG with the colour of the group each sits in (or its
// own), and its texts with theirs.
void ReadSvg(const QByteArray& data, std::vector<TSvgMark>* circles,
             std::vector<TSvgText>* texts) {
  QXmlStreamReader reader(data);
  QString group_fill, group_stroke;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
      group_fill.clear();
      group_stroke.clear();
    }
    if (!reader.isStartElement()) continue;
    const QXmlStreamAttributes a = reader.attributes();
    const auto own = [&](const char* name, const QString& inherited) {
      return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString()
                                                 : inherited;
    };
    if (reader.name() == QLatin1String("g")) {
      group_fill = own("fill", QString());
      group_stroke = own("stroke", QString());
    } else if (reader.name() == QLatin1String("circle") && circles) {
      const QString fill = own("fill", group_fill);
      circles->push_back({QPointF(a.value(QLatin1String("cx")).toDouble(),
                                  a.value(QLatin1String("cy")).toDouble()),
                          fill != QStringLiteral("none") ? fill : own("stroke", group_stroke)});
    } else if (reader.name() == QLatin1String("text") && texts) {
      const QString fill = own("fill", group_fill);
      texts->push_back({reader.readElementText().trimmed(), fill});
    }
  }
  QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

std::vector<TSvgMark> SvgCircles(const QByteArray& data) {
  std::vector<TSvgMark> marks;
  ReadSvg(data, &marks, nullptr);
  return marks;
}

QRectF SvgBoard(const QByteArray& data) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("<rect x=\"([-\\d.e]+)\" y=\"([-\\d.e]+)\" "
                                        "width=\"([\\d.e]+)\" height=\"([\\d.e]+)\""))
          .match(QString::fromUtf8(data));
  return QRectF(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                m.captured(4).toDouble());
}

// Whether a pixel within `radius` of p is close to the colour.
bool ColorNear(const QImage& image, QPointF p, int radius, const QColor& color) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      if (!image.rect().contains(q)) continue;
      const QColor c = image.pixelColor(q);
      if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
              std::abs(c.blue() - color.blue()) <
          60)
        return true;
    }
  }
  return false;
}

int CountColor(const QImage& image, const QColor& color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ColorNear(image, QPointF(x, y), 0, color)) ++n;
  return n;
}

QImage Paint(const road::TRunRecord& run, const TPictureOverlay& overlay, QSize size,
             TPictureLayout* layout_out = nullptr) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  const TPictureLayout layout = OverlayScreenLayout(run, overlay, QSizeF(size), font, &image);
  PaintGridPicture(painter, run, layout, overlay);
  if (layout_out) *layout_out = layout;
  return image;
}

}  // namespace

class OverlayTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Both families' points sit at their map centimetres on one sheet, each in
  // its family's colour; the sheet is the single family's size.
  void TwoFamiliesOnOneSheet() {
    const test::TCapturedRun last = Defaults(), earlier = FamilyBC();
    const QByteArray svg = SvgBytes(last.Record, &earlier.Record);
    const std::vector<TSvgMark> marks = SvgCircles(svg);
    const QPointF sw = SvgBoard(svg).bottomLeft();
    const auto marked = [&](const test::TCapturedRun& run, const QColor& color) {
      size_t points = 0;
      for (const road::TRunCurve& curve : run.Record.Curves) {
        for (const auto& [x_cm, y_cm] : curve.Points) {
          ++points;
          const QPointF at(sw.x() + static_cast<double>(y_cm) * kPtPerCm,
                           sw.y() - static_cast<double>(x_cm) * kPtPerCm);
          const bool found = std::any_of(marks.begin(), marks.end(), [&](const TSvgMark& m) {
            return QLineF(m.Centre, at).length() < 0.02 && m.Color == color.name();
          });
          if (!found) return size_t{0};
        }
      }
      return points;
    };
    const size_t first = marked(last, kPointColor);
    const size_t second = marked(earlier, kSecondArcColor);
    QCOMPARE(first, size_t{73});
    QVERIFY(second > 100);
    // A ring and a dot for each point, and nothing else round.
    QCOMPARE(marks.size(), 2 * (first + second));
    QCOMPARE(test::MediaBox(PdfBytes(last.Record, &earlier.Record)),
             test::MediaBox(PdfBytes(last.Record)));
  }

  // The legend names the chain A–B (the defaults) and B–C with the marks'
  // coordinates, each line in its family's colour; also in the SVG's
  // description.
  void LegendNamesTheBasePairs() {
    const test::TCapturedRun last = Defaults(), earlier = FamilyBC();
    const QString svg = QString::fromUtf8(SvgBytes(last.Record, &earlier.Record));
    const QString ab = QStringLiteral(
        "A–B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000); кривые от 24° до 15°");
    const QString bc = QStringLiteral("B–C: B (X 6254000, Y 4545000), C (X 6257000, Y 4570000)");
    QVERIFY(svg.contains(QStringLiteral("<desc>") + ab + QLatin1Char('\n') + bc));
    std::vector<TSvgText> texts;
    ReadSvg(svg.toUtf8(), nullptr, &texts);
    const auto text_colour = [&](const QString& text) {
      for (const TSvgText& t : texts)
        if (t.Text.startsWith(text)) return t.Color;
      return QString();
    };
    // The painter writes a line in runs of one script each.
    QCOMPARE(text_colour(ab.left(ab.indexOf(QLatin1Char(';')))), kArcColor.name());
    QCOMPARE(text_colour(bc), kSecondArcColor.name());
    // The third mark is drawn and named.
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const TSvgText& t) {
      return t.Text == QStringLiteral("C") && t.Color == QStringLiteral("#b03030");
    }));

    // Built the other way round, the legend still reads A–B, B–C.
    const QString turned = QString::fromUtf8(SvgBytes(earlier.Record, &last.Record));
    QVERIFY(turned.contains(QStringLiteral("<desc>") + ab + QLatin1Char('\n') + bc));
  }

  // The fix: the cross at the position in the fix's colour, the danger
  // circle where it crosses the board; a refused fix shows the danger circle
  // alone.
  void FixAndDangerCircleOnThePicture() {
    const test::TCapturedRun run = Defaults();
    // Marks chosen so that the circle through them crosses the board: A and
    // B of the defaults, C north-east of the board.
    survey::TFixInput marks;
    marks.A = {6255000, 4540000};
    marks.B = {6254000, 4545000};
    marks.C = {6268000, 4552000};
    marks.Sigma = 1 / 60.0_x;
    const auto danger = survey::CircleThrough(marks.A, marks.B, marks.C);
    QVERIFY(danger.has_value());
    survey::TFix fix;
    fix.P = {6262140, 4552380};
    fix.Crossing = 30;
    fix.Ellipse = {10, 2, 60};
    TPictureOverlay overlay;
    overlay.FixMarks = &marks;
    overlay.Fix = &fix;
    TPictureLayout layout;
    const QImage image = Paint(run.Record, overlay, QSize(600, 640), &layout);
    const plot::TMapFrame frame = plot::MapFrame(run.Record);
    const QPointF p = layout.ToDevice(frame.ToMap(fix.P.X, fix.P.Y));
    QVERIFY(ColorNear(image, p, 1, kFixColor));
    // A point of the danger circle inside the board.
    bool seen = false;
    for (int i = 0; i < 360 && !seen; ++i) {
      const long double t = i * kPi / 180;
      const plot::TMapPoint q =
          frame.ToMap(danger->Centre.X + danger->Radius * FromLongDouble(std::cos(t)),
                      danger->Centre.Y + danger->Radius * FromLongDouble(std::sin(t)));
      if (q.East > 1 && q.East < frame.Width - 1 && q.North > 1 && q.North < frame.Height - 1) {
        QVERIFY(ColorNear(image, layout.ToDevice(q), 2, kDangerColor));
        seen = true;
      }
    }
    QVERIFY(seen);
    QVERIFY(CountColor(image, kFixColor) > 20);

    overlay.Fix = nullptr;
    const QImage refused = Paint(run.Record, overlay, QSize(600, 640));
    QCOMPARE(CountColor(refused, kFixColor), 0);
    QVERIFY(CountColor(refused, kDangerColor) > 50);
  }

  void EllipseMagnificationIsOneTwoOrFiveTimesAPowerOfTen() {
    struct Case {
      qreal major, least, factor;
    };
    const Case cases[] = {
        {30, 20, 1}, {20, 20, 1},     {9, 20, 5},      {1.5, 20, 20},
        {2, 20, 10}, {0.19, 20, 200}, {0.05, 20, 500}, {0, 20, 1},
    };
    for (const Case& c : cases) QCOMPARE(EllipseMagnification(c.major, c.least), c.factor);
  }
};

}  // namespace goniogrid::picture

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  goniogrid::picture::OverlayTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "goniogrid_overlay_test.moc"
