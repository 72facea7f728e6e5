// The context menus of the board panel and the lists, Ctrl+C, and what their
// entries do.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <memory>

#include "formats/csv_table.h"
#include "numbers/utf.h"
#include "stand_in_window.h"
#include "ui/grid_menus.h"
#include "ui/last_run.h"
#include "ui/line_list.h"
#include "ui/picture_window.h"
#include "ui/save_actions.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {
namespace {

using TWindow = TStandInWindow;

// Sends a mouse context-menu event at (10, 10) in the widget's coordinates, and MenuDuring returns
// the entries of the menu that opens meanwhile. The tests compare each entry as its text paired
// with a flag that turns true once a run is built.
std::vector<test::TMenuEntry> RightClick(QWidget* widget) {
  return test::MenuDuring([widget] {
    const QPoint pos(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QCoreApplication::sendEvent(widget, &event);
  });
}

// The unique_ptr deletes the menu on every exit, including the early return after a match and the
// return QFAIL makes. Only the first entry whose text matches exactly is triggered.
void Trigger(QMenu* menu, const QString& text) {
  std::unique_ptr<QMenu> owned(menu);
  for (QAction* action : menu->actions()) {
    if (action->text() == text) {
      action->trigger();
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

// These must equal the action texts character for character, including the single ellipsis
// character, or Trigger fails with "no entry".
const QString kShow = QStringLiteral("Показать сетку…");
const QString kCopyAll = QStringLiteral("Копировать всё");
const QString kTable = QStringLiteral("Сохранить таблицу…");
const QString kPdf = QStringLiteral("Сохранить как PDF…");
const QString kSvg = QStringLiteral("Сохранить как SVG…");
const QString kTiled = QStringLiteral("Сохранить PDF по листам…");
const QString kPrint = QStringLiteral("Печать…");
const QString kExport = QStringLiteral("Экспорт для САПР/ГИС");

}  // namespace

class GridMenusTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The save-name hooks capture a test's local path by reference, so the hook is reset before
  // those locals are gone. The picture window is closed and deferred deletes flushed so the next
  // test starts without one.
  void cleanup() {
    SetSaveNameHook(nullptr);
    if (TPictureWindow* window = TPictureWindow::Current()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The panel menu has only the show entry; each list menu has eight, and all are off until
  // something exists to act on.
  void MenusNeedACompletedRun() {
    TWindow w;
    using E = test::TMenuEntry;
    QCOMPARE(RightClick(w.panel), (std::vector<E>{{kShow, false}}));
    const std::vector<E> empty = {{kShow, false},  {kCopyAll, false}, {kTable, false},
                                  {kPdf, false},   {kSvg, false},     {kTiled, false},
                                  {kPrint, false}, {kExport, false}};
    QCOMPARE(RightClick(w.list1->viewport()), empty);
    QCOMPARE(RightClick(w.list2->viewport()), empty);

    // Lines without a completed run (a build that failed) can be copied.
    w.list1->AppendLine(QStringLiteral("24"));
    // Both lists get a line, and the check of list1 shows that only copying becomes possible
    // without a build.
    w.list2->AppendLine(QStringLiteral("24"));
    QCOMPARE(RightClick(w.list1->viewport()),
             (std::vector<E>{{kShow, false},
                             {kCopyAll, true},
                             {kTable, false},
                             {kPdf, false},
                             {kSvg, false},
                             {kTiled, false},
                             {kPrint, false},
                             {kExport, false}}));

    // After a completed build every entry of both menus is on, the panel's single entry included.
    w.Build(test::CaptureRun());
    QCOMPARE(RightClick(w.panel), (std::vector<E>{{kShow, true}}));
    const std::vector<E> full = {{kShow, true},  {kCopyAll, true}, {kTable, true},
                                 {kPdf, true},   {kSvg, true},     {kTiled, true},
                                 {kPrint, true}, {kExport, true}};
    QCOMPARE(RightClick(w.list1->viewport()), full);
    QCOMPARE(RightClick(w.list2->viewport()), full);
  }

  void ShowPictureOpensTheLastRun() {
    TWindow w;
    // Xa is overridden so the picture window's run can be told apart; it must come out as the
    // float 6262500.
    const test::TCapturedRun run = test::CaptureRun({{test::F::Xa, u"6262500"}});
    w.Build(run);
    Trigger(w.menus->PanelMenu(), kShow);
    TPictureWindow* window = TPictureWindow::Current();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->Run()->Geometry.Xa, 6262500.0f);
    // The list menu's show entry reuses the open window rather than making a second one.
    Trigger(w.menus->ListMenu(), kShow);
    QCOMPARE(TPictureWindow::Current(), window);
  }

  // Every line pair, as the lists show them, two tab-separated columns.
  void CopyAllPutsEveryLinePair() {
    TWindow w;
    const test::TCapturedRun first = test::CaptureRun();
    const test::TCapturedRun second = test::CaptureRun({{test::F::Scale, u"25000"}});
    w.Build(first);
    w.Build(second);
    // Built from both runs in build order, so copying must cover every build, not only the last:
    // one "List1\tList2\n" line per row.
    QString expected;
    for (const test::TCapturedRun* run : {&first, &second})
      for (size_t i = 0; i < run->List1.size(); ++i)
        expected += QString::fromStdU16String(run->List1[i] + u"\t" + run->List2[i] + u"\n");
    Trigger(w.menus->ListMenu(), kCopyAll);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    // Pins the first rows to literal text, so the comparison can't pass with empty lists.
    QVERIFY(expected.startsWith(QStringLiteral("24\t24\n20.0238891601563\t0.00446917146444321\n")));
  }

  void CtrlCCopiesTheSelectedPair() {
    TWindow w;
    w.Build(test::CaptureRun());
    // Key clicks reach the list only in an active window; with no row selected, Ctrl+C must leave
    // the clipboard's "before" untouched.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w.list2->setFocus();
    QTest::keyClick(w.list2, Qt::Key_C, Qt::ControlModifier);  // nothing selected
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    struct Case {
      TLineList* list;
      int row;
      QString pair;
    };
    // Row 1 of list2 still yields both columns of that row, whichever list has the focus; row 82
    // is far down list1.
    const Case cases[] = {
        {w.list2, 1, QStringLiteral("20.0238891601563\t0.00446917146444321")},
        {w.list1, 0, QStringLiteral("24\t24")},
        {w.list1, 82, QStringLiteral("15\t15")},
    };
    for (const Case& c : cases) {
      c.list->SetCurrentRow(c.row);
      c.list->setFocus();
      QTest::keyClick(c.list, Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(QGuiApplication::clipboard()->text(), c.pair);
    }
  }

  void SaveEntriesWriteTheFiles() {
    TWindow w;
    const test::TCapturedRun run = test::CaptureRun();
    w.Build(run);
    QTemporaryDir dir;
    struct Case {
      QString entry, name;
      QByteArray start;
    };
    const Case cases[] = {
        {kTable, QStringLiteral("сетка.csv"),
         QByteArray::fromStdString(formats::CsvTable(run.Record))},
        {kPdf, QStringLiteral("сетка.pdf"), "%PDF-"},
        {kSvg, QStringLiteral("сетка.svg"), "<?xml"},
    };
    for (const Case& c : cases) {
      const QString path = dir.filePath(c.name);
      SetSaveNameHook([&](TSaveKind) { return path; });
      // ErrorBoxDuring returns the error box's text, empty when none appeared.
      const QString box = test::ErrorBoxDuring([&] { Trigger(w.menus->ListMenu(), c.entry); });
      QCOMPARE(box, QString());
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      // The CSV must begin with the whole table CsvTable produces for the run; PDF and SVG are
      // checked only by their file headers.
      QVERIFY(file.readAll().startsWith(c.start));
    }
    // A cancelled dialog writes nothing.
    SetSaveNameHook([](TSaveKind) { return QString(); });
    Trigger(w.menus->ListMenu(), kTable);
    // Still the three files written above, so the cancelled table save added none.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
  }

  // The failure shows in the error box, and leaves nothing behind.
  void SaveFailureShowsTheMessage() {
    TWindow w;
    w.Build(test::CaptureRun());
    QTemporaryDir dir;
    // The subfolder "missing" is never created, so saving there must fail.
    const QString path = dir.filePath(QStringLiteral("missing/сетка.csv"));
    SetSaveNameHook([&](TSaveKind) { return path; });
    const QString box = test::ErrorBoxDuring([&] { Trigger(w.menus->ListMenu(), kTable); });
    QCOMPARE(box, QStringLiteral("Не удалось сохранить файл «%1»: папка не найдена.").arg(path));
    // Neither a partial file nor a folder is left in the temporary directory.
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::GridMenusTest)
#include "goniogrid_grid_menus_test.moc"
