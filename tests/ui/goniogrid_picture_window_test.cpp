// The window "Сетка": one at a time, the run that completed last, fitted to
// the window.
#include <QImage>
#include <QPainter>
#include <QtTest/QtTest>

#include "picture/grid_picture.h"
#include "plot/map_frame.h"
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
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::PictureWindowTest)
#include "goniogrid_picture_window_test.moc"
