// The keyboard and the screen: Shift+F10 opens the context menus as the Menu
// key does, Esc closes the "Сетка" window, and that window opens whole on its
// screen. CTest runs it on a 1280 × 900 screen at the scales 1 and 2.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QtTest/QtTest>
#include <memory>

#include "ui/edit_field.h"
#include "ui/grid_menus.h"
#include "ui/last_run.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/picture_window.h"
#include "stand_in_window.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {
namespace {

// The stand-in main window after a build with the defaults, focused.
struct TWindow : TStandInWindow {
  TWindow() {
    Build(test::CaptureRun());
    window.activateWindow();
  }
};

// The menu that `action` opens: its entries and where it appeared.
struct TOpenedMenu {
  QStringList Entries;
  QPoint Position;
  bool Opened = false;
};

TOpenedMenu MenuOpenedBy(const std::function<void()>& action) {
  TOpenedMenu opened;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || opened.Opened) return;
    opened.Opened = true;
    opened.Position = menu->pos();
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) opened.Entries.append(a->text());
    menu->close();
  });
  timer.start(10);
  action();
  // A menu opened from a queued call is seen here.
  QTest::qWait(50);
  timer.stop();
  return opened;
}

// Gives the widget the focus in its active window. (The offscreen platform
// hands the activation back to a window only after a while when a menu
// closes.)
void Focus(QWidget* window, QWidget* widget) {
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  widget->setFocus();
  QTRY_VERIFY(widget->hasFocus());
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() {
    if (TPictureWindow* window = TPictureWindow::Current()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Shift+F10 in a list opens the list's menu at the selected row, and at
  // the top of the view when no row is in view.
  void shiftF10OpensTheListMenu() {
    TWindow w;
    const QStringList entries = {"Показать сетку…",
                                 "Копировать всё",
                                 "Сохранить таблицу…",
                                 "Сохранить как PDF…",
                                 "Сохранить как SVG…",
                                 "Сохранить PDF по листам…",
                                 "Печать…",
                                 "Экспорт для САПР/ГИС"};
    for (TLineList* list : {w.list1, w.list2}) {
      Focus(&w.window, list);
      list->SetCurrentRow(3);
      const TOpenedMenu menu =
          MenuOpenedBy([list] { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); });
      QVERIFY(menu.Opened);
      QCOMPARE(menu.Entries, entries);
      // Below the fourth row, at its text.
      const QPoint row_bottom = list->viewport()->mapToGlobal(QPoint(2, 4 * list->RowHeight() - 1));
      QCOMPARE(menu.Position, row_bottom);
    }
    // The selected row scrolled out of view: the menu opens at the view's
    // top-left corner.
    Focus(&w.window, w.list1);
    w.list1->SetCurrentRow(0);
    w.list1->SetCurrentRow(82);
    w.list1->SetCurrentRow(-1);  // the caret goes back to row 0, now out of view
    QVERIFY(w.list1->TopRow() > 0);
    const TOpenedMenu top =
        MenuOpenedBy([&] { QTest::keyClick(w.list1, Qt::Key_F10, Qt::ShiftModifier); });
    QVERIFY(top.Opened);
    QCOMPARE(top.Position, w.list1->viewport()->mapToGlobal(QPoint(0, 0)));
    // Without Shift, F10 opens nothing.
    QVERIFY(!MenuOpenedBy([&] { QTest::keyClick(w.list1, Qt::Key_F10); }).Opened);
  }

  // In an edit field Shift+F10 opens the edit's own menu (Undo … Select All).
  void shiftF10OpensTheEditMenu() {
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Edit5->setFocus();
    QTRY_VERIFY(form.Edit5->hasFocus());
    const TOpenedMenu menu =
        MenuOpenedBy([&] { QTest::keyClick(form.Edit5, Qt::Key_F10, Qt::ShiftModifier); });
    QVERIFY(menu.Opened);
    QVERIFY(menu.Entries.size() >= 6);
    // Qt's standard edit menu, whatever its language: the same as the one the
    // Menu key's event opens.
    const TOpenedMenu by_menu_key = MenuOpenedBy([&] {
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              form.Edit5->mapToGlobal(QPoint(5, 5)));
      QCoreApplication::sendEvent(form.Edit5, &event);
    });
    QCOMPARE(menu.Entries, by_menu_key.Entries);
  }

  void escClosesTheGridWindow() {
    TWindow w;
    TPictureWindow* window = TPictureWindow::Open(w.last, &w.window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_A);
    QVERIFY(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(TPictureWindow::Current() == nullptr);
    QVERIFY(w.window.isVisible());
  }

  void shiftF10OpensTheGridWindowMenu() {
    TWindow w;
    TPictureWindow* window = TPictureWindow::Open(w.last, &w.window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const TOpenedMenu menu =
        MenuOpenedBy([&] { QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier); });
    QVERIFY(menu.Opened);
    QCOMPARE(menu.Entries,
             (QStringList{"Сохранить как PDF…", "Сохранить как SVG…", "Сохранить PDF по листам…",
                          "Печать…", "Экспорт для САПР/ГИС", "Наложить предыдущую сетку",
                          "Засечка…", "Увеличить", "Уменьшить", "По размеру окна"}));
  }

  // The window opens whole on the screen: 560 × 600 where there is room,
  // smaller where there is not (at scale 2 the 1280 × 900 screen has room for
  // 640 × 450).
  void gridWindowOpensWholeOnItsScreen() {
    TWindow w;
    TPictureWindow* window = TPictureWindow::Open(w.last, &w.window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 beyond %5x%6")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(area.width())
                            .arg(area.height())));
    // The room the frame leaves: the whole height at scale 1, less than 600
    // at scale 2.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int room = area.height() - (frame.height() - inner.height());
    QCOMPARE(window->size(), QSize(560, std::min(600, room)));
    if (window->devicePixelRatio() > 1.5) QVERIFY(room < 600);
  }

  // Where the frame of a window opens, by hand: centred, then moved whole into
  // the area, its inner size cut to the room.
  void openingFrame() {
    struct Case {
      QSize wanted, minimum;
      QRect area;
      QMargins frame;
      QPoint centre;
      QRect expected;
    };
    const Case cases[] = {
        // Room enough, centred: the centre of 560 is 279 from the left.
        {{560, 600}, {160, 160}, {0, 0, 1280, 900}, {}, {640, 450}, {361, 151, 560, 600}},
        // The scale-2 screen: the height cut to 450, moved into the corner.
        {{560, 600}, {160, 160}, {0, 0, 640, 450}, {}, {216, 160}, {0, 0, 560, 450}},
        // A frame, a panel along the top, centred near the lower right:
        // moved left and up until its frame is whole in the area.
        {{560, 600},
         {160, 160},
         {0, 32, 1280, 868},
         {4, 30, 4, 4},
         {1200, 800},
         {712, 266, 568, 634}},
        // The frame's height counts: 868 - 34 leaves room for 834.
        {{560, 900},
         {160, 160},
         {0, 32, 1280, 868},
         {4, 30, 4, 4},
         {640, 466},
         {357, 32, 568, 868}},
        // Even the minimum is larger than the area: at its top-left corner.
        {{560, 600}, {160, 160}, {0, 0, 100, 100}, {}, {50, 50}, {0, 0, 160, 160}},
    };
    for (const Case& c : cases) {
      QCOMPARE(OpeningFrame(c.wanted, c.minimum, c.area, c.frame, c.centre), c.expected);
    }
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::KeyboardTest)

#include "goniogrid_keyboard_test.moc"
