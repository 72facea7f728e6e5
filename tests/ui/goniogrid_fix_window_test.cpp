// The "Сетка" window's menu: an earlier run laid over the picture, and the
// window "Засечка" with the fix it shows on the picture.
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <cmath>

#include "picture/grid_picture.h"
#include "picture/overlay.h"
#include "picture/sheet_export.h"
#include "picture/style.h"
#include "plot/map_frame.h"
#include "survey/resection.h"
#include "survey/texts.h"
#include "tests/ext_support.h"
#include "ui/fix_window.h"
#include "ui/last_run.h"
#include "ui/main.h"
#include "ui/push_button.h"
#include "ui/picture_window.h"
#include "ui/save_actions.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {
namespace {

using survey::TFixField;
using ui::TForm1;
using test::F;

const QString kOverlay = QStringLiteral("Наложить предыдущую сетку");
const QString kFix = QStringLiteral("Засечка…");

test::TCapturedRun FamilyBC() {
  return test::CaptureRun(
      {{F::Xa, u"6254000"}, {F::Ya, u"4545000"}, {F::Xb, u"6257000"}, {F::Yb, u"4570000"}});
}

void RightClick(QWidget* widget) {
  const QPoint pos(widget->width() / 2, widget->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
  QCoreApplication::sendEvent(widget, &event);
}

bool Entry(const std::vector<test::TMenuEntry>& menu, const QString& text, bool enabled) {
  return std::find(menu.begin(), menu.end(), test::TMenuEntry{text, enabled}) != menu.end();
}

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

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

// The angle under which p sees left–right, read as α, in degrees: the
// bearing of `left` less that of `right`.
long double Seen(const plot::TGroundPoint& p, const plot::TGroundPoint& left,
                 const plot::TGroundPoint& right) {
  const auto L = [](ext::Ext v) { return ToLongDouble(v); };
  const long double d = (std::atan2(L(left.Y) - L(p.Y), L(left.X) - L(p.X)) -
                         std::atan2(L(right.Y) - L(p.Y), L(right.X) - L(p.X))) *
                        180 / 3.141592653589793238462643383279502884L;
  return d < 0 ? d + 360 : d;
}

QString Degrees(long double value) {
  return QString::number(static_cast<double>(value), 'g', 17);
}

void CloseAll() {
  if (TPictureWindow* window = TPictureWindow::Current()) window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class FixWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { CloseAll(); }

  // "Наложить предыдущую сетку" is there to check when the run before the
  // last one has the same board; checked, the picture is that of both
  // families, and a new run on another board leaves the last one alone.
  void OverlayOnlyOnTheSameBoard() {
    TLastRun last;
    last.Set(FamilyBC().Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    window->resize(520, 560);
    QTRY_COMPARE(window->size(), QSize(520, 560));
    const auto menu = [&] { return test::MenuDuring([&] { RightClick(window); }); };
    QVERIFY(Entry(menu(), kOverlay, false));  // one run only
    QVERIFY(Entry(menu(), kFix, true));

    const test::TCapturedRun defaults = test::CaptureRun();
    last.Set(defaults.Record);
    QVERIFY(Entry(menu(), kOverlay, true));
    const QImage alone = Grab(window);
    QVERIFY(test::ChooseDuring([&] { RightClick(window); }, kOverlay));
    QVERIFY(window->Overlay());
    QCOMPARE(window->Earlier(), last.Previous().get());
    const QImage both = Grab(window);
    QVERIFY(both != alone);
    QImage fresh(window->size(), QImage::Format_RGB32);
    fresh.fill(Qt::white);
    {
      QPainter painter(&fresh);
      picture::TPictureOverlay overlay;
      overlay.Earlier = last.Previous().get();
      picture::PaintGridPicture(
          painter, defaults.Record,
          picture::OverlayScreenLayout(defaults.Record, overlay, QSizeF(window->size()),
                                       window->font(), window),
          overlay);
    }
    QCOMPARE(both, fresh);

    // The sheet saved from the window carries both families.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("две.svg"));
    SetSaveNameHook([&](TSaveKind) { return path; });
    QVERIFY(test::ChooseDuring([&] { RightClick(window); }, QStringLiteral("Сохранить как SVG…")));
    SetSaveNameHook(nullptr);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(
        QString::fromUtf8(saved.readAll())
            .contains(QStringLiteral("\nB–C: B (X 6254000, Y 4545000), C (X 6257000, Y 4570000)")));

    // Another scale: not the same board.
    last.Set(test::CaptureRun({{F::Scale, u"25000"}}).Record);
    QVERIFY(Entry(menu(), kOverlay, false));
    QCOMPARE(window->Earlier(), nullptr);
  }

  // The fix window from the menu: A and B are the run's base points, C the
  // third mark of the chain on the picture; exact angles give the position
  // back, in metres and in map centimetres, and the picture marks it.
  void FixFromTheMenu() {
    TLastRun last;
    last.Set(FamilyBC().Record);
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    window->resize(600, 640);
    QTRY_COMPARE(window->size(), QSize(600, 640));
    window->SetOverlay(true);
    QVERIFY(test::ChooseDuring([&] { RightClick(window); }, kFix));
    TFixWindow* fix = window->FixWindow();
    QVERIFY(fix != nullptr);
    QCOMPARE(fix->windowTitle(), QStringLiteral("Засечка"));
    QCOMPARE(fix->Field(TFixField::Xa)->text(), QStringLiteral("6255000"));
    QCOMPARE(fix->Field(TFixField::Ya)->text(), QStringLiteral("4540000"));
    QCOMPARE(fix->Field(TFixField::Xb)->text(), QStringLiteral("6254000"));
    QCOMPARE(fix->Field(TFixField::Yb)->text(), QStringLiteral("4545000"));
    QCOMPARE(fix->Field(TFixField::Xc)->text(), QStringLiteral("6257000"));
    QCOMPARE(fix->Field(TFixField::Yc)->text(), QStringLiteral("4570000"));
    QCOMPARE(fix->Field(TFixField::Sigma)->text(), QStringLiteral("1'"));

    // The observer at X 6262140, Y 4552380: 21.40 cm north of the south edge
    // and 23.80 cm east of the west edge at 1:10000.
    const plot::TGroundPoint p{6262140, 4552380}, a{6255000, 4540000}, b{6254000, 4545000},
        c{6257000, 4570000};
    fix->Field(TFixField::Alpha)->setText(Degrees(Seen(p, a, b)));
    fix->Field(TFixField::Beta)->setText(Degrees(Seen(p, b, c)));
    fix->findChild<QPushButton*>(QStringLiteral("FixCompute"))->click();
    const QStringList lines = fix->ResultText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Положение: X 6262140.000 м, Y 4552380.000 м"));
    QCOMPARE(lines[1], QStringLiteral("На планшете: x 21.40 см, y 23.80 см"));
    QVERIFY(lines[2].startsWith(QStringLiteral("Окружности пересекаются под углом ")));
    QVERIFY(lines[3].startsWith(QStringLiteral("Эллипс ошибок (σ 0°01′00″): ")));
    QVERIFY(fix->Fix() != nullptr);

    const QImage image = Grab(window);
    const plot::TMapFrame frame = plot::MapFrame(*window->Run());
    picture::TPictureOverlay overlay;
    overlay.Earlier = window->Earlier();
    overlay.FixMarks = fix->Marks();
    overlay.Fix = fix->Fix();
    const picture::TPictureLayout layout = picture::OverlayScreenLayout(
        *window->Run(), overlay, QSizeF(window->size()), window->font(), window);
    QVERIFY(ColorNear(image, layout.ToDevice(frame.ToMap(p.X, p.Y)), 1, picture::kFixColor));

    // Saved from the window, the sheet and the DXF carry the fix: on the SVG
    // the ellipse and the note under the margin text (a semi-axis of some
    // 10 m is a millimetre at 1:10000, drawn ten times to reach the 8 mm of
    // a pointer), in the DXF the layer FIX with the position; a sheet saved
    // from the lists has neither.
    QTemporaryDir dir;
    const auto save = [&](const QString& name, const QString& entry) {
      const QString path = dir.filePath(name);
      SetSaveNameHook([&](TSaveKind) { return path; });
      const bool chosen = test::ChooseDuring([&] { RightClick(window); }, entry);
      SetSaveNameHook(nullptr);
      QFile saved(path);
      return chosen && saved.open(QIODevice::ReadOnly) ? QString::fromUtf8(saved.readAll())
                                                       : QString();
    };
    const QString svg = save(QStringLiteral("fix.svg"), QStringLiteral("Сохранить как SVG…"));
    QVERIFY(svg.contains(QStringLiteral("<ellipse ")));
    // The writer puts the Latin and the Cyrillic runs of a text apart.
    QVERIFY(svg.contains(QStringLiteral(">P — </text>")));
    QVERIFY(svg.contains(QStringLiteral(">место по засечке, эллипс ошибок ×10</text>")));
    QVERIFY(!QString::fromUtf8(picture::SvgBytes(*window->Run()))
                 .contains(QStringLiteral("<ellipse ")));
    QTemporaryDir dxf_dir;
    const QString dxf_path = dxf_dir.filePath(QStringLiteral("fix.dxf"));
    SetSaveNameHook([&](TSaveKind) { return dxf_path; });
    QVERIFY(test::ChooseDuring([&] { RightClick(window); }, QStringLiteral("DXF…")));
    SetSaveNameHook(nullptr);
    QFile dxf(dxf_path);
    QVERIFY(dxf.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dxf.readAll());
    QVERIFY(text.contains(QStringLiteral("  0\nPOINT\n  8\nFIX\n 10\n4552380.0")) ||
            text.contains(QStringLiteral("  0\nPOINT\n  8\nFIX\n 10\n4552379.9")));
  }

  // The menu bar's "Сетка" saves what the picture shows, as the picture's
  // own menu does: after a fix, the SVG has its ellipse and note; with the
  // "Засечка" window closed, it has none.
  void MenuBarSavesTheFix() {
    TForm1 form;
    goniogrid::ui::Form1 = &form;
    form.show();
    form.Button1->click();
    QVERIFY(form.LastRun()->Get() != nullptr);
    TPictureWindow* window = TPictureWindow::Open(*form.LastRun(), &form);
    TFixWindow* fix = window->OpenFix();
    const plot::TGroundPoint p{6262140, 4552380}, a{6255000, 4540000}, b{6254000, 4545000},
        c{6257000, 4570000};
    fix->Field(TFixField::Xc)->setText(QStringLiteral("6257000"));
    fix->Field(TFixField::Yc)->setText(QStringLiteral("4570000"));
    fix->Field(TFixField::Alpha)->setText(Degrees(Seen(p, a, b)));
    fix->Field(TFixField::Beta)->setText(Degrees(Seen(p, b, c)));
    fix->findChild<QPushButton*>(QStringLiteral("FixCompute"))->click();
    QVERIFY(fix->Fix() != nullptr);

    QMenu* grid = nullptr;
    for (QAction* action : form.menuBar()->actions())
      if (action->text() == QStringLiteral("&Сетка")) grid = action->menu();
    QVERIFY(grid != nullptr);
    QTemporaryDir dir;
    const auto save_svg = [&](const QString& name) {
      Q_EMIT grid->aboutToShow();
      QAction* entry = nullptr;
      for (QAction* action : grid->actions())
        if (action->text() == QStringLiteral("Сохранить как &SVG…")) entry = action;
      if (entry == nullptr) return QString();
      const QString path = dir.filePath(name);
      SetSaveNameHook([&](TSaveKind) { return path; });
      entry->trigger();
      SetSaveNameHook(nullptr);
      QFile saved(path);
      return saved.open(QIODevice::ReadOnly) ? QString::fromUtf8(saved.readAll()) : QString();
    };
    const QString with_fix = save_svg(QStringLiteral("menu-fix.svg"));
    QVERIFY(with_fix.contains(QStringLiteral("<ellipse ")));
    QVERIFY(with_fix.contains(QStringLiteral(">место по засечке, эллипс ошибок ×10</text>")));
    fix->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString without = save_svg(QStringLiteral("menu-nofix.svg"));
    QVERIFY(without.startsWith(QStringLiteral("<?xml")));
    QVERIFY(!without.contains(QStringLiteral("<ellipse ")));
    window->close();
    goniogrid::ui::Form1 = nullptr;
  }

  // The fix window opens beside the picture, not over its middle; it cannot
  // be made smaller than its text needs; "Закрыть" and Esc close it.
  void FixWindowBesideAndClosed() {
    TLastRun last;
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    window->setGeometry(10, 10, 300, 320);
    QTRY_COMPARE(window->size(), QSize(300, 320));
    QPointer<TFixWindow> fix = window->OpenFix();
    // Room on the right of the picture: the fix window is there, beside it.
    QVERIFY2(fix->frameGeometry().left() > window->frameGeometry().right(),
             qPrintable(QStringLiteral("picture %1, fix %2")
                            .arg(window->frameGeometry().right())
                            .arg(fix->frameGeometry().left())));
    QCOMPARE(fix->frameGeometry().top(), window->frameGeometry().top());

    fix->Field(TFixField::Xc)->setText(QStringLiteral("6257000"));
    fix->Field(TFixField::Yc)->setText(QStringLiteral("4570000"));
    fix->Field(TFixField::Alpha)->setText(QStringLiteral("32 15 30"));
    fix->Field(TFixField::Beta)->setText(QStringLiteral("40"));
    fix->Compute();
    QVERIFY(!fix->ResultText().isEmpty());
    fix->resize(40, 40);
    QCoreApplication::processEvents();
    QVERIFY(fix->width() >= fix->minimumSizeHint().width());
    QVERIFY(fix->height() >= fix->minimumSizeHint().height());
    const auto* result = fix->findChild<QLabel*>(QStringLiteral("FixResult"));
    QVERIFY(result->width() >= result->sizeHint().width());
    QVERIFY(result->height() >= result->sizeHint().height());
    const auto* hint = fix->findChild<QLabel*>(QStringLiteral("FixHint"));
    QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));

    QTest::keyClick(fix->Field(TFixField::Alpha), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(fix.isNull());
    QVERIFY(window->FixWindow() == nullptr);

    fix = window->OpenFix();
    fix->findChild<QPushButton*>(QStringLiteral("FixClose"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(fix.isNull());
  }

  // A and B are the base points of the grid the picture shows, not typed:
  // a new build moves them and computes the fix again, so that P is always
  // drawn on the grid it was computed for, with one A, one B, one legend.
  void MarksFollowTheGridShown() {
    TLastRun last;
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    window->resize(600, 640);
    QTRY_COMPARE(window->size(), QSize(600, 640));
    TFixWindow* fix = window->OpenFix();
    for (const TFixField field : {TFixField::Xa, TFixField::Ya, TFixField::Xb, TFixField::Yb}) {
      QVERIFY(fix->Field(field)->isReadOnly());
      const QString before = fix->Field(field)->text();
      QTest::keyClicks(fix->Field(field), QStringLiteral("1"));
      QCOMPARE(fix->Field(field)->text(), before);
    }
    for (const TFixField field :
         {TFixField::Xc, TFixField::Yc, TFixField::Alpha, TFixField::Beta, TFixField::Sigma})
      QVERIFY(!fix->Field(field)->isReadOnly());

    // α = 17°49.8', β = 115°56.0' with C east of the board (see the README).
    fix->Field(TFixField::Xc)->setText(QStringLiteral("6257000"));
    fix->Field(TFixField::Yc)->setText(QStringLiteral("4570000"));
    fix->Field(TFixField::Alpha)->setText(QStringLiteral("17 49.8"));
    fix->Field(TFixField::Beta)->setText(QStringLiteral("115 56.0"));
    fix->Compute();
    QVERIFY(fix->Fix() != nullptr);
    QCOMPARE(fix->ResultText().split(QLatin1Char('\n')).front(),
             QStringLiteral("Положение: X 6262140.039 м, Y 4552379.923 м"));

    // A new build with A 1 km further north: the fix follows it.
    last.Set(test::CaptureRun({{F::Xa, u"6256000"}}).Record);
    QCOMPARE(window->Run()->Geometry.Xa, 6256000.0f);
    QCOMPARE(fix->Field(TFixField::Xa)->text(), QStringLiteral("6256000"));
    QVERIFY(fix->Marks() != nullptr && fix->Fix() != nullptr);
    const plot::TGroundPoint a{6256000, 4540000}, b{6254000, 4545000}, c{6257000, 4570000};
    QCOMPARE(fix->Marks()->A.X, a.X);
    const long double alpha = 17 + 49.8L / 60, beta = 115 + 56.0L / 60;
    QVERIFY(std::fabs(Seen(fix->Fix()->P, a, b) - alpha) < 1e-9L);
    QVERIFY(std::fabs(Seen(fix->Fix()->P, b, c) - beta) < 1e-9L);
    QVERIFY(fix->ResultText().startsWith(QStringLiteral("Положение: ")));
    QVERIFY(!fix->ResultText().contains(QStringLiteral("X 6262140.039")));

    // On the picture: A, B and C once each, and P where the fix is.
    picture::TPictureOverlay overlay;
    overlay.FixMarks = fix->Marks();
    overlay.Fix = fix->Fix();
    QStringList names;
    for (const picture::TNamedMark& mark : picture::NamedMarks(*window->Run(), overlay))
      names << mark.Name;
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const QImage image = Grab(window);
    const picture::TPictureLayout layout = picture::OverlayScreenLayout(
        *window->Run(), overlay, QSizeF(window->size()), window->font(), window);
    const plot::TMapFrame frame = plot::MapFrame(*window->Run());
    QVERIFY(ColorNear(image, layout.ToDevice(frame.ToMap(fix->Fix()->P.X, fix->Fix()->P.Y)), 1,
                      picture::kFixColor));
  }

  // Bad input: the message names the field, and nothing is computed or
  // drawn; a refused fix keeps its marks for the danger circle.
  void BadInputAndRefusal() {
    TLastRun last;
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    TFixWindow* fix = window->OpenFix();
    QCOMPARE(fix->Field(TFixField::Xc)->text(), QString());
    fix->Field(TFixField::Xc)->setText(QStringLiteral("6268000"));
    fix->Field(TFixField::Yc)->setText(QStringLiteral("4552000"));
    fix->Field(TFixField::Alpha)->setText(QStringLiteral("32°75'"));
    fix->Field(TFixField::Beta)->setText(QStringLiteral("40"));
    fix->Compute();
    QCOMPARE(fix->ResultText(),
             QStringLiteral("Поле «α»: не угол (пример: 32.5, 32°15.5', 32 15 30)"));
    QCOMPARE(fix->Marks(), nullptr);
    QCOMPARE(fix->Fix(), nullptr);

    fix->Field(TFixField::Alpha)->setText(QStringLiteral("190"));
    fix->Compute();
    QCOMPARE(fix->ResultText(),
             QStringLiteral("Поле «α»: угол должен быть больше 0° и меньше 180°"));

    // A position on the circle through A, B and C: the angles it sees.
    const plot::TGroundPoint a{6255000, 4540000}, b{6254000, 4545000}, c{6268000, 4552000};
    const auto circle = survey::CircleThrough(a, b, c);
    QVERIFY(circle.has_value());
    // The point of the circle due north of its centre sees A, B and C from
    // right to left (α 16.1°, β 58.6°).
    const plot::TGroundPoint p{circle->Centre.X + circle->Radius, circle->Centre.Y};
    fix->Field(TFixField::Alpha)->setText(Degrees(Seen(p, a, b)));
    fix->Field(TFixField::Beta)->setText(Degrees(Seen(p, b, c)));
    fix->Compute();
    QVERIFY2(fix->ResultText().startsWith(
                 QString::fromStdU16String(std::u16string(survey::texts::kDanger))) ||
                 fix->ResultText() ==
                     QString::fromStdU16String(std::u16string(survey::texts::kOnDangerCircle)),
             qPrintable(fix->ResultText()));
    QVERIFY(fix->Marks() != nullptr);
    QCOMPARE(fix->Fix(), nullptr);
  }

  // Zoomed about P and moved, the fix and the earlier family go with the
  // picture: P stays under the point it was zoomed about and moves with the
  // drag, the earlier family's point rings lie where the fitted picture
  // scaled about P puts them, and the error ellipse is as many times as large
  // (before its enlargement for the eye) as the picture.
  void FixAndEarlierFamilyZoomWithThePicture() {
    TLastRun last;
    last.Set(FamilyBC().Record);
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    window->resize(600, 640);
    QTRY_COMPARE(window->size(), QSize(600, 640));
    window->SetOverlay(true);
    TFixWindow* fix = window->OpenFix();
    const plot::TGroundPoint p{6262140, 4552380}, a{6255000, 4540000}, b{6254000, 4545000},
        c{6257000, 4570000};
    fix->Field(TFixField::Alpha)->setText(Degrees(Seen(p, a, b)));
    fix->Field(TFixField::Beta)->setText(Degrees(Seen(p, b, c)));
    fix->Compute();
    QVERIFY(fix->Fix() != nullptr);

    const road::TRunRecord& run = *window->Run();
    const road::TRunRecord& earlier = *window->Earlier();
    picture::TPictureOverlay overlay;
    overlay.Earlier = &earlier;
    overlay.FixMarks = fix->Marks();
    overlay.Fix = fix->Fix();
    const picture::TPictureLayout fitted =
        picture::OverlayScreenLayout(run, overlay, QSizeF(window->size()), window->font(), window);
    const picture::TPicturePlan fitted_plan = picture::PlanPicture(run, fitted, window, overlay);
    QVERIFY(fitted_plan.Fix && fitted_plan.Fix->Position);
    const QPointF at = fitted.ToDevice(plot::MapFrame(run).ToMap(p.X, p.Y));

    const qreal zoom = 5;
    window->ZoomBy(zoom, at);
    QCOMPARE(window->Zoom(), zoom);
    const QPointF by(-90, 60);
    QVERIFY(ColorNear(Grab(window), at, 1, picture::kFixColor));
    window->MoveBy(by);
    const QImage image = Grab(window);
    QVERIFY(ColorNear(image, at + by, 1, picture::kFixColor));
    int seen = 0;
    for (const road::TRunCurve& curve : earlier.Curves) {
      for (const auto& [x_cm, y_cm] : curve.Points) {
        const QPointF expected = at + (fitted.ToDevice({y_cm, x_cm}) - at) * zoom + by;
        if (!QRectF(image.rect()).adjusted(4, 4, -4, -4).contains(expected)) continue;
        QVERIFY2(ColorNear(image, expected, 1, picture::kSecondArcColor),
                 qPrintable(QStringLiteral("%1,%2").arg(expected.x()).arg(expected.y())));
        ++seen;
      }
    }
    QVERIFY2(seen > 3, qPrintable(QString::number(seen)));
    const picture::TPicturePlan& plan = window->Plan();
    QVERIFY(plan.Fix && plan.Fix->Position);
    QVERIFY(std::fabs(plan.Fix->Major - fitted_plan.Fix->Major * zoom) < 1e-9 * plan.Fix->Major);
    QVERIFY(plan.Fix->Major * plan.Fix->Factor >= window->Layout().PointerLength);
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::FixWindowTest)
#include "goniogrid_fix_window_test.moc"
