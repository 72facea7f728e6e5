// The window "Сетка": one at a time, the run that completed last, fitted to
// the window; zoomed and moved by the wheel, the keys and the mouse.
#include <QContextMenuEvent>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest/QtTest>
#include <cmath>
#include <functional>
#include <vector>

#include "picture/grid_picture.h"
#include "plot/arc.h"
#include "plot/map_frame.h"
#include "tests/ext_support.h"
#include "ui/last_run.h"
#include "ui/picture_window.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {
namespace {

using picture::PaintGridPicture;
using picture::ScreenLayout;
using picture::TPictureLayout;

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether a dark pixel lies within `radius` pixels of p.
bool DarkNear(const QImage& image, QPointF p, int radius) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      if (image.rect().contains(q) && qGray(image.pixel(q)) < 100) return true;
    }
  }
  return false;
}

void CloseAll() {
  if (TPictureWindow* window = TPictureWindow::Current()) window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The picture window on the defaults at 560 × 600, shown.
TPictureWindow* Opened(TLastRun& last) {
  TPictureWindow* window = TPictureWindow::Open(last, nullptr);
  window->resize(560, 600);
  if (!QTest::qWaitForWindowExposed(window)) return nullptr;
  return QTest::qWaitFor([window] { return window->size() == QSize(560, 600); }) ? window : nullptr;
}

void Wheel(QWidget* widget, QPointF at, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(widget, &event);
}

void Mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// Where the fitted picture has each listed point.
std::vector<QPointF> FittedPoints(const road::TRunRecord& run, QWidget* window) {
  const TPictureLayout fitted =
      ScreenLayout(plot::MapFrame(run), QSizeF(window->size()), window->font(), window);
  std::vector<QPointF> points;
  for (const road::TRunCurve& curve : run.Curves)
    for (const auto& [x_cm, y_cm] : curve.Points) points.push_back(fitted.ToDevice({y_cm, x_cm}));
  return points;
}

// Every listed point that a picture zoomed `zoom` times about `at` and then
// moved by `moved` has in the window is marked where that puts it: scaled
// about `at` from where the fitted picture has it. Returns how many.
int MarkedWhereZoomed(const QImage& image, const std::vector<QPointF>& fitted, QPointF at,
                      qreal zoom, QPointF moved) {
  int seen = 0;
  for (const QPointF& p : fitted) {
    const QPointF expected = at + (p - at) * zoom + moved;
    if (!QRectF(image.rect()).adjusted(4, 4, -4, -4).contains(expected)) continue;
    if (!DarkNear(image, expected, 1)) return -1;
    ++seen;
  }
  return seen;
}

}  // namespace

class PictureWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { CloseAll(); }

  void OneWindowAtATime() {
    TLastRun last;
    last.Set(test::CaptureRun().Record);
    TPictureWindow* first = TPictureWindow::Open(last, nullptr);
    QVERIFY(first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("Сетка"));
    QVERIFY(!first->isModal());
    QCOMPARE(TPictureWindow::Open(last, nullptr), first);
    CloseAll();
    QCOMPARE(TPictureWindow::Current(), nullptr);
    TPictureWindow* second = TPictureWindow::Open(last, nullptr);
    QVERIFY(second != nullptr);
    QCOMPARE(TPictureWindow::Current(), second);
  }

  // A new completed run replaces the picture: the window shows the same as
  // a picture painted afresh from the new run, not the old one.
  void FollowsANewRun() {
    const test::TCapturedRun defaults = test::CaptureRun();
    const test::TCapturedRun north_east = test::CaptureRun({{test::F::Xa, u"6270000"},
                                                            {test::F::Ya, u"4565000"},
                                                            {test::F::Xb, u"6272000"},
                                                            {test::F::Yb, u"4562000"}});
    TLastRun last;
    last.Set(defaults.Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    window->resize(480, 520);
    QTRY_COMPARE(window->size(), QSize(480, 520));
    const QImage before = Grab(window);
    QCOMPARE(window->Run()->Geometry.Xa, 6255000.0f);

    last.Set(north_east.Record);
    QCOMPARE(window->Run()->Geometry.Xa, 6270000.0f);
    const QImage after = Grab(window);
    QVERIFY(after != before);

    QImage fresh(window->size(), QImage::Format_RGB32);
    fresh.fill(Qt::white);
    {
      QPainter painter(&fresh);
      PaintGridPicture(painter, north_east.Record,
                       ScreenLayout(plot::MapFrame(north_east.Record), QSizeF(window->size()),
                                    window->font(), window));
    }
    QCOMPARE(after, fresh);
  }

  // Fitted at any size: the board lies wholly in the window, and every listed
  // point is marked where the fitted board puts it.
  void FitsTheWindowAndMarksEveryPoint() {
    for (const test::TCapturedRun& run : test::SampleRuns()) {
      TLastRun last;
      last.Set(run.Record);
      TPictureWindow* window = TPictureWindow::Open(last, nullptr);
      for (const QSize size : {QSize(640, 480), QSize(360, 700), QSize(300, 300)}) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        const QImage image = Grab(window);
        const plot::TMapFrame frame = plot::MapFrame(run.Record);
        const TPictureLayout layout = ScreenLayout(frame, QSizeF(size), window->font(), window);
        const QPointF sw = layout.ToDevice({0, 0});
        const QPointF ne = layout.ToDevice({frame.Width, frame.Height});
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(QRectF(sw, ne).normalized()));
        // The board is as large as the window allows along one side at least.
        const double used =
            std::max((ne.x() - sw.x()) / size.width(), (sw.y() - ne.y()) / size.height());
        QVERIFY2(used > 0.6, qPrintable(QString::number(used)));
        QVERIFY(DarkNear(image, sw, 1));
        QVERIFY(DarkNear(image, ne, 1));
        for (const road::TRunCurve& curve : run.Record.Curves)
          for (const auto& [x_cm, y_cm] : curve.Points)
            QVERIFY(DarkNear(image, layout.ToDevice({y_cm, x_cm}), 1));
      }
      CloseAll();
    }
  }

  // The wheel, with Ctrl or without, zooms by a quarter a step about the
  // cursor: the map point under it stays there within a pixel, and every
  // point ring moves as the board scaled about the cursor puts it.
  void WheelZoomsAboutTheCursor() {
    const test::TCapturedRun run = test::CaptureRun();
    TLastRun last;
    last.Set(run.Record);
    const struct {
      QPointF At;
      int Delta;
      Qt::KeyboardModifiers Modifiers;
    } cases[] = {
        {{280, 300}, 120, Qt::NoModifier},       // the board's middle, one step
        {{120, 470}, 240, Qt::NoModifier},       // near its south-west corner, two
        {{430, 150}, 360, Qt::ControlModifier},  // north-east, three, with Ctrl
        {{300, 560}, 120, Qt::NoModifier},       // under the board, over the texts
    };
    for (const auto& c : cases) {
      TPictureWindow* window = Opened(last);
      QVERIFY(window != nullptr);
      const std::vector<QPointF> fitted = FittedPoints(run.Record, window);
      const plot::TMapPoint under = window->MapAt(c.At);
      Wheel(window, c.At, c.Delta, c.Modifiers);
      const qreal zoom = std::pow(1.25, c.Delta / 120.0);
      QVERIFY2(std::fabs(window->Zoom() - zoom) < 1e-9,
               qPrintable(QString::number(window->Zoom())));
      const QPointF now = window->WindowPoint(under);
      QVERIFY2(std::hypot(now.x() - c.At.x(), now.y() - c.At.y()) < 1,
               qPrintable(QStringLiteral("%1,%2").arg(now.x()).arg(now.y())));
      const int seen = MarkedWhereZoomed(Grab(window), fitted, c.At, zoom, QPointF());
      QVERIFY2(seen > 3, qPrintable(QString::number(seen)));
      // A step back returns to where it was.
      Wheel(window, c.At, -c.Delta, c.Modifiers);
      QVERIFY(std::fabs(window->Zoom() - 1) < 1e-9);
      QCOMPARE(window->Origin(), QPointF(0, 0));
      CloseAll();
    }
  }

  // Dragging with the left button moves the zoomed picture by the dragged
  // amount, with a closed hand while it drags and an open one over a
  // picture that can be moved; fitted it stays where it is.
  void DragMovesThePicture() {
    const test::TCapturedRun run = test::CaptureRun();
    TLastRun last;
    last.Set(run.Record);
    TPictureWindow* window = Opened(last);
    QVERIFY(window != nullptr);
    const std::vector<QPointF> fitted = FittedPoints(run.Record, window);
    const QImage fitted_image = Grab(window);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    Mouse(window, QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
    Mouse(window, QEvent::MouseMove, {260, 240}, Qt::LeftButton);
    Mouse(window, QEvent::MouseButtonRelease, {260, 240}, Qt::NoButton);
    QCOMPARE(window->Origin(), QPointF(0, 0));
    QCOMPARE(Grab(window), fitted_image);

    const QPointF at(280, 300);
    window->ZoomBy(4, at);
    QCOMPARE(window->cursor().shape(), Qt::OpenHandCursor);
    const QPointF from(300, 320), by(-70, 45);
    Mouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QCOMPARE(window->cursor().shape(), Qt::ClosedHandCursor);
    Mouse(window, QEvent::MouseMove, from + by / 2, Qt::LeftButton);
    Mouse(window, QEvent::MouseMove, from + by, Qt::LeftButton);
    Mouse(window, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    QCOMPARE(window->cursor().shape(), Qt::OpenHandCursor);
    const int seen = MarkedWhereZoomed(Grab(window), fitted, at, 4, by);
    QVERIFY2(seen > 3, qPrintable(QString::number(seen)));
    // A move without the button pressed moves nothing.
    const QPointF origin = window->Origin();
    Mouse(window, QEvent::MouseMove, {100, 100}, Qt::NoButton);
    QCOMPARE(window->Origin(), origin);

    // Dragged far, the picture stops with its edge at the window's middle.
    for (const QPointF far : {QPointF(5000, 5000), QPointF(-9000, -9000)}) {
      window->MoveBy(far);
      const QPointF middle = window->Origin() + QPointF(280, 300);
      const QRectF page = window->Layout().Page;
      QVERIFY(std::fabs(middle.x() - (far.x() > 0 ? page.left() : page.right())) < 1e-9);
      QVERIFY(std::fabs(middle.y() - (far.y() > 0 ? page.top() : page.bottom())) < 1e-9);
    }
  }

  // "+" and "−" (and "=" for "+") by a quarter about the cursor over the
  // picture, else about the middle; never below fitted nor past the most,
  // 500 pixels a map centimetre for the defaults.
  void KeysZoomWithinTheLimits() {
    const test::TCapturedRun run = test::CaptureRun();
    TLastRun last;
    last.Set(run.Record);
    TPictureWindow* window = Opened(last);
    QVERIFY(window != nullptr);
    const std::vector<QPointF> fitted = FittedPoints(run.Record, window);
    const QPointF middle(280, 300);

    QCursor::setPos(window->mapToGlobal(QPoint(-300, -300)));
    QTest::keyClick(window, Qt::Key_Minus);
    QCOMPARE(window->Zoom(), 1.0);
    QTest::keyClick(window, Qt::Key_Plus);
    QVERIFY(std::fabs(window->Zoom() - 1.25) < 1e-9);
    QVERIFY(MarkedWhereZoomed(Grab(window), fitted, middle, 1.25, QPointF()) > 3);
    QTest::keyClick(window, Qt::Key_Equal);
    QTest::keyClick(window, Qt::Key_Minus);
    QVERIFY(std::fabs(window->Zoom() - 1.25) < 1e-9);

    const QPoint cursor(150, 420);
    QCursor::setPos(window->mapToGlobal(cursor));
    if (window->mapFromGlobal(QCursor::pos()) == cursor) {
      const plot::TMapPoint under = window->MapAt(cursor);
      QTest::keyClick(window, Qt::Key_Plus);
      const QPointF now = window->WindowPoint(under);
      QVERIFY(std::hypot(now.x() - cursor.x(), now.y() - cursor.y()) < 1);
    }
    for (int i = 0; i < 40; ++i) QTest::keyClick(window, Qt::Key_Plus);
    QCOMPARE(window->Zoom(), window->MostZoom());
    QVERIFY(std::fabs(window->Layout().UnitsPerCm - 500) < 1e-9);
    for (int i = 0; i < 40; ++i) QTest::keyClick(window, Qt::Key_Minus);
    QCOMPARE(window->Zoom(), 1.0);
  }

  // Zoomed, a resized window keeps the zoom and the map point in its
  // middle; a new build of the same board keeps them too, one of another
  // board is fitted.
  void ResizeAndNewBuildsKeepTheZoom() {
    TLastRun last;
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = Opened(last);
    QVERIFY(window != nullptr);
    window->ZoomBy(4, {200, 380});
    window->MoveBy({30, -20});
    const auto middle = [window] { return QRectF(window->rect()).center(); };
    const auto near = [](const QPointF& a, const QPointF& b) {
      return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1;
    };
    const plot::TMapPoint centre = window->MapAt(middle());
    window->resize(700, 500);
    QTRY_COMPARE(window->size(), QSize(700, 500));
    QVERIFY(std::fabs(window->Zoom() - 4) < 1e-9);
    QVERIFY(near(window->WindowPoint(centre), middle()));

    // The same board with the base points elsewhere.
    last.Set(test::CaptureRun({{test::F::Xa, u"6254000"},
                               {test::F::Ya, u"4545000"},
                               {test::F::Xb, u"6257000"},
                               {test::F::Yb, u"4570000"}})
                 .Record);
    QVERIFY(std::fabs(window->Zoom() - 4) < 1e-9);
    QVERIFY(near(window->WindowPoint(centre), middle()));
    last.Set(test::CaptureRun({{test::F::Scale, u"25000"}}).Record);
    QCOMPARE(window->Zoom(), 1.0);
    QCOMPARE(window->Origin(), QPointF(0, 0));
  }

  // "По размеру окна" — "0", Ctrl+0 or the menu's entry — fits the picture
  // again: the window shows what a fitted picture painted afresh shows.
  void FitRestoresTheFittedPicture() {
    const test::TCapturedRun run = test::CaptureRun();
    TLastRun last;
    last.Set(run.Record);
    const std::function<void(TPictureWindow*)> ways[] = {
        [](TPictureWindow* w) { QTest::keyClick(w, Qt::Key_0); },
        [](TPictureWindow* w) { QTest::keyClick(w, Qt::Key_0, Qt::ControlModifier); },
        [](TPictureWindow* w) {
          QVERIFY(test::ChooseDuring(
              [w] {
                const QPoint pos(100, 100);
                QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
                QCoreApplication::sendEvent(w, &event);
              },
              QStringLiteral("По размеру окна")));
        },
    };
    for (const auto& fit : ways) {
      TPictureWindow* window = Opened(last);
      QVERIFY(window != nullptr);
      window->ZoomBy(3, {200, 250});
      window->MoveBy({-40, 25});
      fit(window);
      QCOMPARE(window->Zoom(), 1.0);
      QCOMPARE(window->Origin(), QPointF(0, 0));
      QImage fresh(window->size(), QImage::Format_RGB32);
      fresh.fill(Qt::white);
      {
        QPainter painter(&fresh);
        PaintGridPicture(painter, run.Record,
                         ScreenLayout(plot::MapFrame(run.Record), QSizeF(window->size()),
                                      window->font(), window));
      }
      QCOMPARE(Grab(window), fresh);
      CloseAll();
    }
  }

  // Zoomed, the texts are placed for the larger picture, the angles in the
  // window's part of it: after "Наложить предыдущую сетку" at 560 × 600 the
  // family B–C, too dense for its angles when fitted, has most of those of
  // its curves that cross the window there, and A–B all of its own; moved,
  // the angles follow into the window's new part.
  void ZoomedBothFamiliesNamed() {
    TLastRun last;
    last.Set(test::CaptureRun({{test::F::Xa, u"6254000"},
                               {test::F::Ya, u"4545000"},
                               {test::F::Xb, u"6257000"},
                               {test::F::Yb, u"4570000"}})
                 .Record);
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = Opened(last);
    QVERIFY(window != nullptr);
    window->SetOverlay(true);
    // The angles of each family placed, and whether all lie in the window.
    const auto named = [&](bool earlier) {
      int count = 0;
      const QRectF view(window->Origin(), QSizeF(window->size()));
      for (const picture::TLabel& label : window->Plan().Labels) {
        if (label.Kind != plot::TLabelKind::Curve || label.Earlier != earlier) continue;
        ++count;
        if (!view.contains(label.Box)) return -1;
      }
      return count;
    };
    // The curves of a family that cross the window's middle part, followed
    // in steps of a pixel.
    const auto crossing = [&](const std::vector<picture::TDrawnCurve>& curves) {
      const QRectF middle = QRectF(window->rect()).adjusted(60, 60, -60, -60);
      int count = 0;
      for (const picture::TDrawnCurve& curve : curves) {
        bool crosses = false;
        for (const plot::TArcSpan& span : curve.Spans) {
          const long steps = static_cast<long>(ToLongDouble(span.Sweep * curve.Circle.Radius *
                                                            window->Layout().UnitsPerCm)) +
                             2;
          for (long i = 0; i <= steps && !crosses; ++i)
            crosses = middle.contains(window->WindowPoint(
                plot::PointAt(curve.Circle, span.Start + span.Sweep * i / steps)));
        }
        count += crosses;
      }
      return count;
    };
    const int fitted_bc = named(true);
    for (const QPointF by : {QPointF(), QPointF(-200, 150)}) {
      if (by.isNull()) {
        window->ZoomBy(3, {300, 300});
      } else {
        window->MoveBy(by);
      }
      const picture::TPicturePlan& plan = window->Plan();
      const int ab = named(false), bc = named(true);
      const int ab_crossing = crossing(plan.Curves), bc_crossing = crossing(plan.EarlierCurves);
      const QString counts = QStringLiteral("A–B %1 of %2, B–C %3 of %4")
                                 .arg(ab)
                                 .arg(ab_crossing)
                                 .arg(bc)
                                 .arg(bc_crossing);
      QVERIFY2(ab >= ab_crossing && ab_crossing > 0, qPrintable(counts));
      QVERIFY2(bc * 2 > bc_crossing && bc_crossing > 3, qPrintable(counts));
      QVERIFY2(bc > fitted_bc, qPrintable(counts));
    }
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::PictureWindowTest)
#include "goniogrid_picture_window_test.moc"
