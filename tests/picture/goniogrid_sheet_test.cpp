// The true-scale sheets: the page of the PDF, the board and the points in the
// SVG, measured in the files themselves.
#include <QGuiApplication>
#include <QRegularExpression>
#include <QtTest/QtTest>
#include <cmath>
#include <filesystem>
#include <vector>

#include "formats/safe_write.h"
#include "numbers/exception.h"
#include "numbers/utf.h"
#include "pdf_box.h"
#include "picture/sheet_export.h"
#include "run_capture.h"

namespace goniogrid::picture {
namespace {

constexpr double kPtPerMm = 72 / 25.4;

struct TSvgSheet {
  double WidthMm = 0, HeightMm = 0;
  QRectF ViewBox;
  std::vector<QRectF> Rects;  // outlined
  std::vector<QPointF> Circles;
};

double Attribute(const QString& element, const char* name) {
  const QRegularExpression re(QStringLiteral(" %1=\"([-\\d.e]+)").arg(QLatin1String(name)));
  return re.match(element).captured(1).toDouble();
}

TSvgSheet ReadSvg(const QByteArray& data) {
  const QString svg = QString::fromUtf8(data);
  TSvgSheet sheet;
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral(R"re(<svg width="([\d.]+)mm" height="([\d.]+)mm")re"))
          .match(svg);
  sheet.WidthMm = size.captured(1).toDouble();
  sheet.HeightMm = size.captured(2).toDouble();
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral(R"re(viewBox="([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)")re"))
          .match(svg);
  sheet.ViewBox = QRectF(box.captured(1).toDouble(), box.captured(2).toDouble(),
                         box.captured(3).toDouble(), box.captured(4).toDouble());
  // The outlined rectangles (the paper-coloured grounds under texts are
  // filled ones).
  auto rects =
      QRegularExpression(QStringLiteral("<g fill=\"none\"[^>]*>\\s*(<rect [^>]*>)")).globalMatch(svg);
  while (rects.hasNext()) {
    const QString e = rects.next().captured(1);
    sheet.Rects.push_back(QRectF(Attribute(e, "x"), Attribute(e, "y"), Attribute(e, "width"),
                                 Attribute(e, "height")));
  }
  auto circles = QRegularExpression(QStringLiteral("<circle [^>]*>")).globalMatch(svg);
  while (circles.hasNext()) {
    const QString e = circles.next().captured(0);
    sheet.Circles.push_back(QPointF(Attribute(e, "cx"), Attribute(e, "cy")));
  }
  return sheet;
}

}  // namespace

class SheetTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One map centimetre is one centimetre of paper: the page is the board's
  // size at the scale plus the margins (a whole number of points, so that
  // the margins grow by less than a point).
  void PageIsTheBoardAtScalePlusMargins() {
    struct Case {
      std::initializer_list<std::pair<road::TField, std::u16string>> fields;
      double width_mm, height_mm;  // the board on paper
    };
    const Case cases[] = {
        {{}, 500, 500},                            // 5000 m at 1:10000
        {{{test::F::Ye, u"4553000"}}, 300, 500},   // east edge nearer: 3000 m wide
        {{{test::F::Xn, u"6262000"}}, 500, 200},   // north edge nearer: 2000 m high
        {{{test::F::Scale, u"25000"}}, 200, 200},  // 5000 m at 1:25000
    };
    for (const Case& c : cases) {
      const test::TCapturedRun run = test::CaptureRun(c.fields);
      const std::vector<double> box = test::MediaBox(PdfBytes(run.Record));
      QCOMPARE(box.size(), 4u);
      QCOMPARE(box[0], 0.0);
      QCOMPARE(box[1], 0.0);
      const double w = (c.width_mm + 2 * kSheetMarginMm) * kPtPerMm;
      const double h = (c.height_mm + 2 * kSheetMarginMm) * kPtPerMm;
      QVERIFY2(box[2] >= w && box[2] < w + 1, qPrintable(QString::number(box[2])));
      QVERIFY2(box[3] >= h && box[3] < h + 1, qPrintable(QString::number(box[3])));

      // The SVG is the same sheet, its size given in millimetres.
      const TSvgSheet svg = ReadSvg(SvgBytes(run.Record));
      QCOMPARE(svg.ViewBox, QRectF(0, 0, box[2], box[3]));
      QVERIFY(std::fabs(svg.WidthMm - box[2] / kPtPerMm) < 0.001);
      QVERIFY(std::fabs(svg.HeightMm - box[3] / kPtPerMm) < 0.001);
      // The board: its true size, centred.
      QCOMPARE(svg.Rects.size(), 1u);
      const QRectF board = svg.Rects[0];
      QVERIFY(std::fabs(board.width() - c.width_mm * kPtPerMm) < 0.01);
      QVERIFY(std::fabs(board.height() - c.height_mm * kPtPerMm) < 0.01);
      QVERIFY(std::fabs(board.left() - (box[2] - board.right())) < 0.01);
      QVERIFY(std::fabs(board.top() - (box[3] - board.bottom())) < 0.01);
    }
  }

  // Each listed point is marked at its x and y from the board's south-west
  // corner, one map centimetre to 72 / 2.54 points; and only there.
  void PointsSitAtTheirMapCentimetres() {
    for (const test::TCapturedRun& run : test::SampleRuns()) {
      const TSvgSheet svg = ReadSvg(SvgBytes(run.Record));
      QCOMPARE(svg.Rects.size(), 1u);
      const QPointF south_west = svg.Rects[0].bottomLeft();
      std::vector<QPointF> centres;
      for (const QPointF& c : svg.Circles) {
        const bool known = std::any_of(centres.begin(), centres.end(), [&](const QPointF& k) {
          return QLineF(k, c).length() < 1e-3;
        });
        if (!known) centres.push_back(c);
      }
      size_t points = 0;
      for (const road::TRunCurve& curve : run.Record.Curves) {
        for (const auto& [x_cm, y_cm] : curve.Points) {
          ++points;
          const QPointF expected(south_west.x() + static_cast<double>(y_cm) * 10 * kPtPerMm,
                                 south_west.y() - static_cast<double>(x_cm) * 10 * kPtPerMm);
          const bool marked = std::any_of(centres.begin(), centres.end(), [&](const QPointF& c) {
            return QLineF(c, expected).length() < 0.02;
          });
          QVERIFY2(marked, qPrintable(QStringLiteral("U %1 at %2, %3")
                                          .arg(static_cast<double>(curve.U))
                                          .arg(static_cast<double>(x_cm))
                                          .arg(static_cast<double>(y_cm))));
        }
      }
      QVERIFY(points > 0);
      QCOMPARE(centres.size(), points);
    }
  }

  // The base points exchanged: curve ends only; the sheet has the board and
  // no point.
  void RunWithoutPointsStillMakesASheet() {
    const test::TCapturedRun run = test::CaptureRun({{test::F::Xa, u"6254000"},
                                                     {test::F::Ya, u"4545000"},
                                                     {test::F::Xb, u"6255000"},
                                                     {test::F::Yb, u"4540000"}});
    const TSvgSheet svg = ReadSvg(SvgBytes(run.Record));
    QCOMPARE(svg.Rects.size(), 1u);
    QVERIFY(svg.Circles.empty());
    QCOMPARE(test::MediaBox(PdfBytes(run.Record)).size(), 4u);
  }

  // A scale denominator of 0 completes when no point falls on the board, but
  // there is no scale to draw at.
  void ZeroScaleHasNoSheet() {
    const test::TCapturedRun run = test::CaptureRun({{test::F::Xa, u"6254000"},
                                                     {test::F::Ya, u"4545000"},
                                                     {test::F::Xb, u"6255000"},
                                                     {test::F::Yb, u"4540000"},
                                                     {test::F::Scale, u"0"}});
    for (const auto& make : {PdfBytes, SvgBytes}) {
      try {
        make(run.Record, nullptr, nullptr);
        QFAIL("made a sheet without a scale");
      } catch (const Exception& e) {
        QCOMPARE(QString::fromStdU16String(e.Message()),
                 QStringLiteral("Чертёж в масштабе невозможен: знаменатель масштаба равен нулю"));
      }
    }
  }

  void FileThatCannotBeWrittenIsNotThere() {
    const test::TCapturedRun run = test::CaptureRun();
    const QString dir = QDir::tempPath() + QStringLiteral("/goniogrid_no_such_folder");
    const std::string path = (dir + QStringLiteral("/сетка.pdf")).toStdString();
    try {
      SavePdf(path, run.Record);
      QFAIL("saved into a folder that does not exist");
    } catch (const formats::ESaveError& e) {
      QCOMPARE(QString::fromStdU16String(e.Message()),
               QStringLiteral("Не удалось сохранить файл «%1»: папка не найдена")
                   .arg(QString::fromStdString(path)));
    }
    QVERIFY(!std::filesystem::exists(dir.toStdString()));
  }
};

}  // namespace goniogrid::picture

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  goniogrid::picture::SheetTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "goniogrid_sheet_test.moc"
