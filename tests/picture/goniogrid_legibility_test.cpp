// The texts of the grid picture, on the sheets (PDF, SVG) and on screen:
// every tick label drawn, no label on another, none crossed by a curve or a
// point ring, none beyond the page, no curve label cut at the board's edge.
#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QtTest/QtTest>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "picture/labels.h"
#include "picture/sheet_export.h"
#include "picture/text.h"
#include "plot/arc.h"
#include "plot/ticks.h"
#include "run_capture.h"

namespace goniogrid::picture {
namespace {

struct TBoard {
  const char* name;
  test::TCapturedRun run;
};

// The defaults and four other boards: the left point north-east of the board,
// level with it, that one at 1:25000, and a narrow board at 1:5000.
std::vector<TBoard> Boards() {
  const std::vector<test::TCapturedRun> sample = test::SampleRuns();
  return {{"defaults", sample[0]},
          {"left point north-east", sample[1]},
          {"left point level", sample[2]},
          {"level at 1:25000", sample[3]},
          {"narrow at 1:5000",
           test::CaptureRun({{test::F::Ye, u"4552000"}, {test::F::Scale, u"5000"}})}};
}

// A layout with the device its texts are measured on.
struct TCase {
  QString what;
  TPictureLayout layout;
  const QPaintDevice* device;
};

QString Where(const QString& what, const TLabel& label) {
  return what + QStringLiteral(": \"") + label.Text + QStringLiteral("\" at ") +
         QString::number(label.Box.x()) + QLatin1Char(',') + QString::number(label.Box.y());
}

// The texts the ticks should carry: every multiple of the major step up to
// the edge's length; the west edge's 0 is the south edge's.
std::multiset<QString> ExpectedTicks(const plot::TMapFrame& frame, const plot::TTickPlan& plan) {
  std::multiset<QString> texts;
  const long double major = plan.Step * plan.MajorEvery;
  for (long double v = 0; v <= frame.Width + 1e-9L; v += major)
    texts.insert(Text(std::round(v / plan.Step) * plan.Step));
  for (long double v = major; v <= frame.Height + 1e-9L; v += major)
    texts.insert(Text(std::round(v / plan.Step) * plan.Step));
  return texts;
}

void CheckPlan(const QString& what, const road::TRunRecord& run, const TPictureLayout& layout,
               const TPicturePlan& plan) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  const std::vector<TLabel>& labels = plan.Labels;
  QVERIFY2(!plan.Curves.empty(), qPrintable(what));

  // On the page, and on no other label.
  for (size_t i = 0; i < labels.size(); ++i) {
    QVERIFY2(layout.Page.contains(labels[i].Box), qPrintable(Where(what, labels[i])));
    for (size_t j = i + 1; j < labels.size(); ++j) {
      QVERIFY2(!labels[i].Box.intersects(labels[j].Box),
               qPrintable(Where(what, labels[i]) + QStringLiteral(" on ") +
                          Where(QString(), labels[j])));
    }
  }
  // No point ring reaches into a label: each listed point is farther from
  // every box than the ring's outer edge.
  const qreal ring = layout.PointRadius + layout.ThinLine / 2;
  for (const road::TRunCurve& curve : run.Curves) {
    for (const auto& [x_cm, y_cm] : curve.Points) {
      const QPointF p = layout.ToDevice({y_cm, x_cm});
      for (const TLabel& label : labels) {
        const qreal dx = std::max({label.Box.left() - p.x(), 0.0, p.x() - label.Box.right()});
        const qreal dy = std::max({label.Box.top() - p.y(), 0.0, p.y() - label.Box.bottom()});
        QVERIFY2(std::hypot(dx, dy) > ring, qPrintable(Where(what, label)));
      }
    }
  }
  // No curve runs through a label: each drawn curve followed in steps of a
  // tenth of a device unit.
  for (const TDrawnCurve& curve : plan.Curves) {
    for (const plot::TArcSpan& span : curve.Spans) {
      const long double length = span.Sweep * curve.Circle.Radius * layout.UnitsPerCm;
      const long steps = std::max(2L, static_cast<long>(std::ceil(length * 10)));
      for (long s = 0; s <= steps; ++s) {
        const QPointF p =
            layout.ToDevice(plot::PointAt(curve.Circle, span.Start + span.Sweep * s / steps));
        for (const TLabel& label : labels) {
          if (label.Box.contains(p)) {
            QFAIL(qPrintable(Where(what, label) + QStringLiteral(" crossed by the curve ") +
                             QString::number(static_cast<double>(curve.U))));
          }
        }
      }
    }
  }

  std::multiset<QString> ticks, curves, edges;
  int margin = 0;
  for (const TLabel& label : labels) {
    switch (label.Kind) {
      case TLabelKind::Tick:
        ticks.insert(label.Text);
        break;
      case TLabelKind::Curve:
        curves.insert(label.Text);
        // Whole inside the board, beside its own curve.
        QVERIFY2(plan.Board.contains(label.Box), qPrintable(Where(what, label)));
        break;
      case TLabelKind::Edge:
        edges.insert(label.Text);
        QVERIFY2(!label.Box.intersects(plan.Board), qPrintable(Where(what, label)));
        break;
      case TLabelKind::Margin:
        ++margin;
        break;
      case TLabelKind::BaseName:
        break;
    }
  }
  // Every tick label, outside the board.
  const std::multiset<QString> expected = ExpectedTicks(frame, layout.Ticks);
  QStringList missing, extra;
  std::set_difference(expected.begin(), expected.end(), ticks.begin(), ticks.end(),
                      std::back_inserter(missing));
  std::set_difference(ticks.begin(), ticks.end(), expected.begin(), expected.end(),
                      std::back_inserter(extra));
  QVERIFY2(missing.isEmpty() && extra.isEmpty(),
           qPrintable(what + QStringLiteral(": ticks missing ") + missing.join(u' ') +
                      QStringLiteral(", unexpected ") + extra.join(u' ')));
  for (const TLabel& label : labels) {
    if (label.Kind == TLabelKind::Tick)
      QVERIFY2(!label.Box.intersects(plan.Board), qPrintable(Where(what, label)));
  }
  // The four edge coordinates.
  const TGridGeometry& g = run.Geometry;
  QCOMPARE(edges, (std::multiset<QString>{Text(g.Xn), Text(g.Xs), Text(g.Yw), Text(g.Ye)}));
  QCOMPARE(margin, layout.MarginText ? 3 : 0);
  // On a sheet most curves are named (in a small window the curves may lie
  // too close together for any); each name once.
  if (layout.MarginText) {
    QVERIFY2(
        curves.size() * 2 > plan.Curves.size(),
        qPrintable(
            what +
            QStringLiteral(": %1 of %2 curves named").arg(curves.size()).arg(plan.Curves.size())));
  }
  QCOMPARE(std::set<QString>(curves.begin(), curves.end()).size(), curves.size());
}

}  // namespace

class LegibilityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void NoLabelCrossedCoveredOrCut() {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    QSvgGenerator svg;
    svg.setResolution(72);
    QImage screen(10, 10, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);  // 96 dpi
    screen.setDotsPerMeterY(3780);
    QFont window_font(QStringLiteral("DejaVu Sans"));
    window_font.setPointSizeF(8);

    for (const TBoard& board : Boards()) {
      const road::TRunRecord& run = board.run.Record;
      const plot::TMapFrame frame = plot::MapFrame(run);
      const TSheet sheet = SheetFor(frame);
      const QString name = QString::fromLatin1(board.name);
      const TCase cases[] = {
          {name + QStringLiteral(", PDF"), SheetLayout(frame, sheet, 1200), &writer},
          {name + QStringLiteral(", SVG"), SheetLayout(frame, sheet, 72), &svg},
          {name + QStringLiteral(", window 560 x 600"),
           ScreenLayout(frame, QSizeF(560, 600), window_font, &screen), &screen},
          {name + QStringLiteral(", window 360 x 700"),
           ScreenLayout(frame, QSizeF(360, 700), window_font, &screen), &screen},
      };
      for (const TCase& c : cases) {
        CheckPlan(c.what, run, c.layout, PlanPicture(run, c.layout, c.device));
        if (QTest::currentTestFailed()) return;
      }
    }
  }

  // The defaults as the issue found them: the south edge's 20 and 35, which
  // sat on point rings, and every angle of a curve.
  void DefaultsCarryEveryTickAndAngle() {
    QImage screen(10, 10, QImage::Format_RGB32);
    QFont window_font(QStringLiteral("DejaVu Sans"));
    window_font.setPointSizeF(8);
    const road::TRunRecord run = test::CaptureRun().Record;
    const TPictureLayout layout =
        ScreenLayout(plot::MapFrame(run), QSizeF(560, 600), window_font, &screen);
    QCOMPARE(layout.Ticks.Step * layout.Ticks.MajorEvery, 5.0L);
    std::set<QString> texts;
    for (const TLabel& label : PlanPicture(run, layout, &screen).Labels) texts.insert(label.Text);
    for (const char* text : {"0",  "5",   "10",  "15",  "20",  "25",  "30",  "35",  "40",  "45",
                             "50", "15°", "16°", "17°", "18°", "19°", "20°", "21°", "22°", "23°"})
      QVERIFY2(texts.count(QString::fromUtf8(text)) == 1, text);
  }
};

}  // namespace goniogrid::picture

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  goniogrid::picture::LegibilityTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "goniogrid_legibility_test.moc"
