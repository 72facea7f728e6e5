// The texts of the grid picture, on the sheets (PDF, SVG) and on screen:
// every tick label drawn, no label on another, none crossed by a curve or a
// point ring, none beyond the page, no curve label cut at the board's edge.
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QtTest/QtTest>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

#include "picture/labels.h"
#include "picture/overlay.h"
#include "picture/sheet_export.h"
#include "picture/text.h"
#include "plot/arc.h"
#include "plot/ticks.h"
#include "run_capture.h"
#include "survey/resection.h"
#include "tests/ext_support.h"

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
  const ext::Ext major = plan.Step * plan.MajorEvery;
  for (ext::Ext v = 0; v <= frame.Width + 1e-9_x; v += major)
    texts.insert(Text(ext::round(v / plan.Step) * plan.Step));
  for (ext::Ext v = major; v <= frame.Height + 1e-9_x; v += major)
    texts.insert(Text(ext::round(v / plan.Step) * plan.Step));
  return texts;
}

// Every label on the page and on no other label; no point ring of the run or
// of the earlier family reaching into one; no curve of either family running
// through one. A label on a paper-coloured ground of its own may lie over a
// curve: the fix's name over any, an angle over the other family's.
void CheckClear(const QString& what, const road::TRunRecord& run, const TPictureLayout& layout,
                const TPicturePlan& plan) {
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
  std::vector<const road::TRunRecord*> runs = {&run};
  if (plan.Earlier) runs.push_back(plan.Earlier);
  for (const road::TRunRecord* r : runs) {
    for (const road::TRunCurve& curve : r->Curves) {
      for (const auto& [x_cm, y_cm] : curve.Points) {
        const QPointF p = layout.ToDevice({y_cm, x_cm});
        for (const TLabel& label : labels) {
          const qreal dx = std::max({label.Box.left() - p.x(), 0.0, p.x() - label.Box.right()});
          const qreal dy = std::max({label.Box.top() - p.y(), 0.0, p.y() - label.Box.bottom()});
          QVERIFY2(std::hypot(dx, dy) > ring, qPrintable(Where(what, label)));
        }
      }
    }
  }
  // No curve runs through a label: each drawn curve followed in steps of a
  // tenth of a device unit.
  for (const bool earlier : {false, true}) {
    for (const TDrawnCurve& curve : earlier ? plan.EarlierCurves : plan.Curves) {
      for (const plot::TArcSpan& span : curve.Spans) {
        const ext::Ext length = span.Sweep * curve.Circle.Radius * layout.UnitsPerCm;
        const long steps = std::max(2L, static_cast<long>(ext::ceil(length * 10)));
        for (long s = 0; s <= steps; ++s) {
          const QPointF p =
              layout.ToDevice(plot::PointAt(curve.Circle, span.Start + span.Sweep * s / steps));
          for (const TLabel& label : labels) {
            if (!label.Box.contains(p)) continue;
            // On a ground of its own: the fix's name over any curve, an angle
            // over the other family's.
            if (label.Ground && (label.Kind == TLabelKind::Fix ||
                                 (label.Kind == TLabelKind::Curve && label.Earlier != earlier)))
              continue;
            QFAIL(qPrintable(Where(what, label) + QStringLiteral(" crossed by the curve ") +
                             QString::number(static_cast<double>(curve.U))));
          }
        }
      }
    }
  }
}

void CheckPlan(const QString& what, const road::TRunRecord& run, const TPictureLayout& layout,
               const TPicturePlan& plan) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  const std::vector<TLabel>& labels = plan.Labels;
  CheckClear(what, run, layout, plan);
  if (QTest::currentTestFailed()) return;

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
      case TLabelKind::Legend:
      case TLabelKind::Fix:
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

// The devices the pictures are planned for: a PDF at 1200 dpi, an SVG at 72
// dpi, and a screen of 96 dpi with the window's font.
class TDevices {
 public:
  TDevices() {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(1200);
    svg_.setResolution(72);
    screen_.setDotsPerMeterX(3780);  // 96 dpi
    screen_.setDotsPerMeterY(3780);
    font_.setPointSizeF(8);
  }

  std::tuple<QPdfWriter&, QSvgGenerator&, QImage&, QFont&> Parts() {
    return {writer_, svg_, screen_, font_};
  }

 private:
  QByteArray pdf_;
  QBuffer buffer_{&pdf_};
  QPdfWriter writer_{&buffer_};
  QSvgGenerator svg_;
  QImage screen_{10, 10, QImage::Format_RGB32};
  QFont font_{QStringLiteral("DejaVu Sans")};
};

}  // namespace

class LegibilityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void NoLabelCrossedCoveredOrCut() {
    TDevices devices;
    auto [writer, svg, screen, window_font] = devices.Parts();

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

  // The defaults with the family B–C (from their B to a mark C east of the
  // board) laid over, and on screen a fix with its ellipse: every text clear
  // of both families, the legend naming both pairs, the angles of both
  // families, the marks and the fix named.
  void TwoFamiliesAndAFixLegible() {
    TDevices devices;
    auto [writer, svg, screen, window_font] = devices.Parts();

    const road::TRunRecord ab = test::CaptureRun().Record;
    const road::TRunRecord bc = test::CaptureRun({{test::F::Xa, u"6254000"},
                                                  {test::F::Ya, u"4545000"},
                                                  {test::F::Xb, u"6257000"},
                                                  {test::F::Yb, u"4570000"}})
                                    .Record;
    survey::TFixInput marks;
    marks.A = {6255000, 4540000};
    marks.B = {6254000, 4545000};
    marks.C = {6257000, 4570000};
    survey::TFix fix;
    fix.P = {6262140, 4552380};
    marks.Alpha = survey::SeenAngle(fix.P, marks.A, marks.B);
    marks.Beta = survey::SeenAngle(fix.P, marks.B, marks.C);
    fix.Crossing = 64.4_x;
    fix.Ellipse = {10, 2.3_x, 63.7_x};

    TPictureOverlay families;
    families.Earlier = &bc;
    TPictureOverlay with_fix = families;
    with_fix.FixMarks = &marks;
    with_fix.Fix = &fix;
    const plot::TMapFrame frame = plot::MapFrame(ab);
    const TSheet sheet = SheetFor(frame);
    const struct {
      QString what;
      TPictureLayout layout;
      const QPaintDevice* device;
      const TPictureOverlay* overlay;
    } cases[] = {
        {QStringLiteral("PDF"), SheetLayout(frame, sheet, 1200), &writer, &families},
        {QStringLiteral("SVG"), SheetLayout(frame, sheet, 72), &svg, &families},
        {QStringLiteral("window 560 x 600"),
         OverlayScreenLayout(ab, with_fix, QSizeF(560, 600), window_font, &screen), &screen,
         &with_fix},
        {QStringLiteral("window 900 x 700"),
         OverlayScreenLayout(ab, with_fix, QSizeF(900, 700), window_font, &screen), &screen,
         &with_fix},
        {QStringLiteral("window 1200 x 950"),
         OverlayScreenLayout(ab, with_fix, QSizeF(1200, 950), window_font, &screen), &screen,
         &with_fix},
        {QStringLiteral("window 560 x 600 zoomed 3 times"),
         OverlayScreenLayout(ab, with_fix, QSizeF(560, 600), window_font, &screen, 3), &screen,
         &with_fix},
    };
    for (const auto& c : cases) {
      const TPicturePlan plan = PlanPicture(ab, c.layout, c.device, *c.overlay);
      QVERIFY2(!plan.EarlierCurves.empty(), qPrintable(c.what));
      CheckClear(c.what, ab, c.layout, plan);
      if (QTest::currentTestFailed()) return;
      std::vector<const TLabel*> legend;
      std::set<QString> names, earlier_angles, last_angles;
      bool fix_named = false, fix_note = false;
      for (const TLabel& label : plan.Labels) {
        if (label.Kind == TLabelKind::Legend) legend.push_back(&label);
        if (label.Kind == TLabelKind::BaseName) names.insert(label.Text);
        if (label.Kind == TLabelKind::Curve)
          (label.Earlier ? earlier_angles : last_angles).insert(label.Text);
        if (label.Kind == TLabelKind::Fix && !label.LeftAligned) fix_named = label.Text == "P";
        if (label.Kind == TLabelKind::Fix && label.LeftAligned)
          fix_note = label.Text.startsWith(QStringLiteral("P — место по засечке, эллипс ошибок ×"));
      }
      QVERIFY2(legend.size() == 2, qPrintable(c.what));
      QVERIFY(legend[0]->Text.startsWith(QStringLiteral("A–B: A (X 6255000, Y 4540000)")));
      QVERIFY(!legend[0]->Earlier);
      QVERIFY(legend[1]->Text.startsWith(QStringLiteral("B–C: B (X 6254000, Y 4545000)")));
      QVERIFY(legend[1]->Earlier);
      // Every curve of the last run named; of the second family, which lies
      // densely here, most on a sheet and in a large window (in a smaller
      // one its curves lie too close together for their names).
      QVERIFY2(
          last_angles.size() == plan.Curves.size(),
          qPrintable(
              c.what +
              QStringLiteral(": %1 of %2 named").arg(last_angles.size()).arg(plan.Curves.size())));
      if (c.layout.MarginText || c.layout.Page.width() >= 1200) {
        QVERIFY2(earlier_angles.size() * 2 > plan.EarlierCurves.size(),
                 qPrintable(c.what + QStringLiteral(": %1 of %2 named")
                                         .arg(earlier_angles.size())
                                         .arg(plan.EarlierCurves.size())));
      }
      QVERIFY2(names.count(QStringLiteral("A")) && names.count(QStringLiteral("B")),
               qPrintable(c.what));
      if (c.overlay->Fix) {
        QVERIFY2(names.count(QStringLiteral("C")), qPrintable(c.what));
        QVERIFY2(fix_named, qPrintable(c.what));
        QVERIFY2(fix_note, qPrintable(c.what));
        QVERIFY(plan.Fix && plan.Fix->Position);
      }
    }
  }

  // On screen, at many sizes and zooms, every major tick carries its text
  // (but where a base point's mark or name took its place) and the texts, as
  // wide as Qt measures them, stand a digit's width apart at least: along
  // the south edge side by side, up the west edge one above another
  // (maximised, the dense board's south edge once read "0 100 300 500", 0
  // touching 100).
  void TickTextsApartAtEverySizeAndZoom() {
    TDevices devices;
    auto [writer, svg, screen, window_font] = devices.Parts();
    const struct {
      const char* name;
      test::TCapturedRun run;
    } boards[] = {
        {"defaults", test::CaptureRun()},
        {"defaults at 1:1000", test::CaptureRun({{test::F::Scale, u"1000"}})},
        {"10 km at 1:1000", test::CaptureRun({{test::F::Xs, u"0"},
                                              {test::F::Xn, u"10000"},
                                              {test::F::Yw, u"0"},
                                              {test::F::Ye, u"10000"},
                                              {test::F::Xa, u"-659"},
                                              {test::F::Ya, u"6606"},
                                              {test::F::Xb, u"2171"},
                                              {test::F::Yb, u"5102"},
                                              {test::F::Scale, u"1000"}})},
        {"narrow at 1:5000",
         test::CaptureRun({{test::F::Ye, u"4552000"}, {test::F::Scale, u"5000"}})},
    };
    for (const auto& board : boards) {
      const road::TRunRecord& run = board.run.Record;
      const plot::TMapFrame frame = plot::MapFrame(run);
      for (const QSizeF size :
           {QSizeF(300, 600), QSizeF(560, 600), QSizeF(800, 600), QSizeF(1100, 1000),
            QSizeF(1280, 870), QSizeF(1600, 1000), QSizeF(1920, 1050)}) {
        for (const qreal zoom : {1.0, 1.6, 3.0, 7.5, 25.0, 1e6}) {
          const TPictureLayout layout =
              ScreenLayout(frame, size, window_font, &screen, 0, {frame.A, frame.B}, zoom);
          const QString what = QStringLiteral("%1, %2 x %3 zoomed %4")
                                   .arg(QString::fromLatin1(board.name))
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(layout.Zoom);
          const QFontMetricsF metrics(layout.SmallFont, &screen);
          const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
          std::vector<TLabel> ticks;
          std::multiset<QString> texts;
          const TPicturePlan plan = PlanPicture(run, layout, &screen);
          for (const TLabel& label : plan.Labels) {
            if (label.Kind != TLabelKind::Tick) continue;
            if (std::fabs(label.Box.width() - metrics.horizontalAdvance(label.Text)) > 1e-9)
              QFAIL(qPrintable(Where(what, label)));
            ticks.push_back(label);
            texts.insert(label.Text);
          }
          // Each tick text but those whose place a base point's mark or name
          // took (placed before them).
          const std::multiset<QString> expected = ExpectedTicks(frame, layout.Ticks);
          QStringList missing, extra;
          std::set_difference(expected.begin(), expected.end(), texts.begin(), texts.end(),
                              std::back_inserter(missing));
          std::set_difference(texts.begin(), texts.end(), expected.begin(), expected.end(),
                              std::back_inserter(extra));
          QVERIFY2(extra.isEmpty(), qPrintable(what + QStringLiteral(": ") + extra.join(u' ')));
          for (const QString& text : missing) {
            const qreal v = text.toDouble();
            const qreal reach = metrics.horizontalAdvance(text) + 3 * metrics.height();
            bool taken = false;
            for (const QPointF at : {layout.ToDevice({v, 0}), layout.ToDevice({0, v})}) {
              const QRectF place(at - QPointF(reach, reach), at + QPointF(reach, reach));
              for (const TBaseMark& mark : plan.Bases)
                taken = taken || mark.Shape.boundingRect().intersects(place);
              for (const TLabel& label : plan.Labels)
                taken =
                    taken || (label.Kind == TLabelKind::BaseName && label.Box.intersects(place));
            }
            QVERIFY2(taken, qPrintable(what + QStringLiteral(": no tick text ") + text));
          }
          for (size_t i = 0; i < ticks.size(); ++i) {
            for (size_t j = i + 1; j < ticks.size(); ++j) {
              const QRectF& p = ticks[i].Box;
              const QRectF& q = ticks[j].Box;
              const qreal across = std::max(q.left() - p.right(), p.left() - q.right());
              const qreal up = std::max(q.top() - p.bottom(), p.top() - q.bottom());
              if (std::max(across, up) < digit - 1e-9) {
                QFAIL(qPrintable(Where(what, ticks[i]) + QStringLiteral(" beside ") +
                                 Where(QString(), ticks[j])));
              }
            }
          }
        }
      }
    }
  }

  // The defaults as they once were drawn: the south edge's 20 and 35, which
  // sat on point rings, and every angle of a curve.
  void DefaultsCarryEveryTickAndAngle() {
    QImage screen(10, 10, QImage::Format_RGB32);
    QFont window_font(QStringLiteral("DejaVu Sans"));
    window_font.setPointSizeF(8);
    const road::TRunRecord run = test::CaptureRun().Record;
    const TPictureLayout layout =
        ScreenLayout(plot::MapFrame(run), QSizeF(560, 600), window_font, &screen);
    QCOMPARE(layout.Ticks.Step * layout.Ticks.MajorEvery, 5.0_x);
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
