// The main window's board files and menu bar: a board saved and opened gives
// the same fields and the same lists, the recent boards, a file that is not
// a board, a dropped file, what is kept between runs, and the menu bar's
// entries, shortcuts and their sharing of the context menus' actions.
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <memory>

#include "formats/board_file.h"
#include "tests/ui/ui_test_support.h"
#include "ui/board_actions.h"
#include "ui/crs_dialog.h"
#include "ui/edit_field.h"
#include "ui/grid_menus.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/menu_bar.h"
#include "ui/picture_window.h"
#include "ui/push_button.h"
#include "ui/save_actions.h"
#include "ui/settings.h"

using goniogrid::ui::TForm1;

namespace {

QString ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QStringList EntryTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

QAction* Entry(const QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

}  // namespace

// Each slot gets a fresh TForm1 from init and loses it in cleanup, while dir_ lives as long as the
// test object, so every case saves under its own file name and files from earlier cases stay on
// disk beside them.
class TestBoardFiles : public QObject {
  Q_OBJECT

 private:
  // Assigning a new window here destroys the one held before, which is how a case opens "a fresh
  // window" part way through.
  std::unique_ptr<TForm1> window_;
  QTemporaryDir dir_;

  // Points the global Form1 at the new window before handing it back, so Form1 follows whichever
  // window the case is using.
  std::unique_ptr<TForm1> NewWindow() {
    auto window = std::make_unique<TForm1>();
    goniogrid::ui::Form1 = window.get();
    return window;
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // One click of Button1 runs one build; ListBox1, ListBox2 and the enabled state of the grid menu
  // are read only after it.
  static void Build(TForm1& window) { window.Button1->click(); }

 private Q_SLOTS:
  // Settings are cleared before the window is made, so the window starts from its defaults, for
  // instance Edit9 reads "10000" and the recent boards list is empty.
  void init() {
    // Each case from nothing kept.
    QSettings(QStringLiteral("goniogrid"), QStringLiteral("goniogrid")).clear();
    window_ = NewWindow();
  }

  // The hooks hold lambdas that capture a case's locals by reference, so they are removed before
  // those locals go. Form1 is cleared before the window is destroyed so it is never left pointing
  // at a freed window.
  void cleanup() {
    goniogrid::ui::SetBoardNameHook(nullptr);
    goniogrid::ui::SetSaveNameHook(nullptr);
    goniogrid::ui::Form1 = nullptr;
    window_.reset();
  }

  // The operation chosen for the system goes into the board file beside it
  // and comes back with it; a board of another system drops it.
  void operationToWgs84GoesWithTheBoard() {
    goniogrid::ui::SetLastCrsChoice({"EPSG:28404", "EPSG:15865"});
    const QString path = Path(QStringLiteral("датум.goniogrid"));
    window_->BoardFiles()->Save(path);
    // The exact text, with its two-space indent and the two keys on adjacent lines, fixes both the
    // key order and the layout of the saved file.
    QVERIFY(ReadAll(path).contains(
        QStringLiteral("  \"crs\": \"EPSG:28404\",\n  \"crs-operation\": \"EPSG:15865\"")));
    // The choice is changed before the board is opened, so the comparison that follows shows the
    // pair was restored from the file.
    goniogrid::ui::SetLastCrsChoice({"EPSG:32634", ""});
    window_ = NewWindow();
    QVERIFY(window_->BoardFiles()->Open(path));
    QCOMPARE(goniogrid::ui::LastCrsChoice(),
             goniogrid::geo::TCrsChoice("EPSG:28404", "EPSG:15865"));
    // Keeping a different system also clears the operation, which comes back as an empty string.
    goniogrid::ui::KeepCrs(QStringLiteral("EPSG:32634"));
    QCOMPARE(goniogrid::ui::LastCrsChoice(), goniogrid::geo::TCrsChoice("EPSG:32634", ""));
  }

  void savedAndOpenedGivesTheSameFieldsAndLists() {
    auto& form = *window_;
    // " 25000" has a leading space, so the round trip shows the field texts are stored as typed
    // and not as numbers.
    const QStringList typed = {"6260000", "6266000", "4549000", "4555000", "6255000",
                               "4540000", "6254000", "4545000", " 25000"};
    const auto edits = form.Edits();
    for (int i = 0; i < typed.size(); ++i) edits[size_t(i)]->setText(typed[i]);
    goniogrid::ui::KeepCrs(QStringLiteral("EPSG:28404"));
    goniogrid::picture::TTileOptions paper;
    paper.Paper = goniogrid::plot::TPaper::A3;
    paper.Orientation = goniogrid::plot::TOrientation::Landscape;
    paper.MarginMm = 5;
    paper.OverlapMm = 7.5;
    goniogrid::ui::KeepTileOptions(paper);
    const QString path = Path(QStringLiteral("доска.goniogrid"));
    window_->BoardFiles()->Save(path);
    // The file holds the texts as typed, the system and the paper.
    const QString text = ReadAll(path);
    // Each piece includes its indent and its trailing comma or newline. "margin" has no comma, so
    // it must be the last key written.
    for (const char* line : {"  \"format\": \"goniogrid-board 1\",\n", "  \"scale\": \" 25000\",\n",
                             "  \"crs\": \"EPSG:28404\",\n", "  \"paper\": \"A3\",\n",
                             "  \"orientation\": \"landscape\",\n", "  \"overlap\": \"7.5\",\n",
                             "  \"margin\": \"5\"\n"})
      QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    Build(*window_);
    const QStringList list1 = goniogrid::test::LinesOf(*form.ListBox1);
    const QStringList list2 = goniogrid::test::LinesOf(*form.ListBox2);
    QVERIFY(list1.size() > 2);
    // Not the default grid, which begins with its end of curve 24.
    QVERIFY(list1.front() != QStringLiteral("24"));

    // Something else kept meanwhile; a fresh window, the board opened there.
    goniogrid::ui::KeepCrs(QStringLiteral("EPSG:4326"));
    // Resetting to default options means the paper read back after Open can only have come from
    // the file.
    goniogrid::ui::KeepTileOptions(goniogrid::picture::TTileOptions());
    window_ = NewWindow();
    auto& other = *window_;
    // A new window shows the default scale and not the typed one, because field texts are not
    // carried over between windows.
    QCOMPARE(other.Edit9->text(), QStringLiteral("10000"));
    QVERIFY(window_->BoardFiles()->Open(path));
    const auto opened = other.Edits();
    for (int i = 0; i < typed.size(); ++i) QCOMPARE(opened[size_t(i)]->text(), typed[i]);
    QCOMPARE(goniogrid::ui::KeptCrs(), QStringLiteral("EPSG:28404"));
    const goniogrid::picture::TTileOptions kept = goniogrid::ui::KeptTileOptions();
    QVERIFY(kept.Paper == goniogrid::plot::TPaper::A3);
    QVERIFY(kept.Orientation == goniogrid::plot::TOrientation::Landscape);
    QCOMPARE(kept.MarginMm, 5.0);
    QCOMPARE(kept.OverlapMm, 7.5);
    Build(*window_);
    QCOMPARE(goniogrid::test::LinesOf(*other.ListBox1), list1);
    QCOMPARE(goniogrid::test::LinesOf(*other.ListBox2), list2);
  }

  void theMarkCGoesWithTheBoard() {
    const QString path = Path(QStringLiteral("c.goniogrid"));
    // A board holding only the mark is still accepted; keys that are absent leave their fields
    // alone.
    WriteAll(path, "{\"format\": \"goniogrid-board 1\", \"xc\": \"6257000\", \"yc\": \"4570000\"}");
    QVERIFY(window_->BoardFiles()->Open(path));
    QVERIFY(window_->BoardFiles()->Mark().has_value());
    QVERIFY(window_->BoardFiles()->Mark()->first == u"6257000");
    const QString again = Path(QStringLiteral("again.goniogrid"));
    window_->BoardFiles()->Save(again);
    // The comma after "yc" shows the mark is written before at least one later key.
    QVERIFY(ReadAll(again).contains(QStringLiteral("  \"xc\": \"6257000\",\n  \"yc\": \"4570000\",\n")));
  }

  // Ten saves are made into a list that holds eight, so b1 and b2 drop off the end.
  void recentBoardsNewestFirstAtMostEight() {
    QStringList saved;
    for (int i = 1; i <= 10; ++i) {
      saved.append(Path(QStringLiteral("b%1.goniogrid").arg(i)));
      window_->BoardFiles()->Save(saved.back());
    }
    // The last eight saved, the newest first.
    const QStringList newest = {saved[9], saved[8], saved[7], saved[6],
                                saved[5], saved[4], saved[3], saved[2]};
    QCOMPARE(goniogrid::ui::RecentBoards(), newest);
    // Opening one puts it first; the others keep their order.
    QVERIFY(window_->BoardFiles()->Open(saved[4]));
    QCOMPARE(goniogrid::ui::RecentBoards(),
             (QStringList{saved[4], saved[9], saved[8], saved[7], saved[6], saved[5], saved[3],
                          saved[2]}));
    // A file gone is dropped.
    QVERIFY(QFile::remove(saved[8]));
    QCOMPARE(goniogrid::ui::RecentBoards(),
             (QStringList{saved[4], saved[9], saved[7], saved[6], saved[5], saved[3], saved[2]}));
    // The menu lists them numbered; choosing one opens it.
    QMenu* recent = window_->Menus()->RecentMenu();
    // The recent submenu is filled when the File menu is about to show. The seven entries are the
    // eight saves less the removed file, and each label is "&N " followed by the path.
    Q_EMIT window_->Menus()->FileMenu()->aboutToShow();
    QCOMPARE(recent->actions().size(), 7);
    QCOMPARE(recent->actions()[1]->text(), QStringLiteral("&2 ") + saved[9]);
    // Edit1 is set to "1" first, so reading the default "6260000" afterwards shows the chosen
    // board was loaded. Every board here was saved with untouched fields.
    window_->Edit1->setText(QStringLiteral("1"));
    recent->actions()[1]->trigger();
    QCOMPARE(window_->Edit1->text(), QStringLiteral("6260000"));
    QCOMPARE(goniogrid::ui::RecentBoards().front(), saved[9]);
  }

  void recentMenuDisabledWhenEmpty() {
    // After init has cleared the settings there are no recent boards, so the submenu's own action
    // is disabled.
    QVERIFY(!window_->Menus()->RecentMenu()->menuAction()->isEnabled());
  }

  // Each row pairs the bytes of a bad file with the informative text its error box must show.
  void aFileThatIsNotABoard_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("other format")
        << QByteArray("{\"format\": \"goniogrid-board 2\"}")
        << QStringLiteral(
               "Формат файла «goniogrid-board 2», а эта версия программы читает только "
               "«goniogrid-board 1».");
    QTest::newRow("not JSON") << QByteArray("{\"format\": \"goniogrid-board 1\",\n  xs: 1}")
                              << QStringLiteral(
                                     "Это не доска goniogrid: текст файла не JSON (строка 2, "
                                     "столбец 3).");
    QTest::newRow("no format") << QByteArray("{\"xs\": \"1\"}")
                               << QStringLiteral(
                                      "Это не доска goniogrid: нет ключа «format» со значением "
                                      "«goniogrid-board 1».");
    QTest::newRow("number") << QByteArray("{\"format\": \"goniogrid-board 1\", \"scale\": 10000}")
                            << QStringLiteral(
                                   "Значение ключа «scale» не строка: тексты полей пишутся в "
                                   "кавычках.");
    QTest::newRow("paper") << QByteArray("{\"format\": \"goniogrid-board 1\", \"paper\": \"A5\"}")
                           << QStringLiteral("Бумага «A5» неизвестна: бывает A4, A3, A2 или Letter.");
  }

  void aFileThatIsNotABoard() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = Path(QStringLiteral("bad.goniogrid"));
    WriteAll(path, bytes);
    window_->Edit1->setText(QStringLiteral("typed"));
    goniogrid::test::TErrorBoxWatcher boxes;
    // Open reports failure and shows exactly one warning box. Its main text names the path and its
    // informative text gives the reason.
    QVERIFY(!window_->BoardFiles()->Open(path));
    QCOMPARE(boxes.Boxes().size(), size_t{1});
    const auto& box = boxes.Boxes().front();
    QCOMPARE(box.Text, QStringLiteral("Не удалось открыть доску «%1».").arg(path));
    QCOMPARE(box.InformativeText, reason);
    QCOMPARE(box.Icon, QMessageBox::Warning);
    // Nothing changed, nothing remembered.
    QCOMPARE(window_->Edit1->text(), QStringLiteral("typed"));
    QVERIFY(goniogrid::ui::RecentBoards().isEmpty());
  }

  void aMissingFile() {
    goniogrid::test::TErrorBoxWatcher boxes;
    QVERIFY(!window_->BoardFiles()->Open(Path(QStringLiteral("none.goniogrid"))));
    QCOMPARE(boxes.Boxes().size(), size_t{1});
    QVERIFY2(boxes.Boxes().front().InformativeText.startsWith(QStringLiteral("Файл не читается: ")),
             qPrintable(boxes.Boxes().front().InformativeText));
  }

  // The window is shown and made active so that QTest::keyClick reaches its shortcuts. The hook
  // supplies the path and records whether saving was asked for, so Ctrl+S followed by Ctrl+O gives
  // {true, false}.
  void openAndSaveThroughTheirShortcuts() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const QString path = Path(QStringLiteral("keys.goniogrid"));
    QList<bool> asked;
    goniogrid::ui::SetBoardNameHook([&](bool save) {
      asked.append(save);
      return path;
    });
    window_->Edit9->setText(QStringLiteral("5000"));
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ReadAll(path).contains(QStringLiteral("\"scale\": \"5000\"")));
    // The scale is spoiled before Ctrl+O, so seeing "5000" again proves the open read the file.
    window_->Edit9->setText(QStringLiteral("1"));
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window_->Edit9->text(), QStringLiteral("5000"));
    QCOMPARE(asked, (QList<bool>{true, false}));
  }

  void aDroppedFileOpens() {
    const QString path = Path(QStringLiteral("dropped.goniogrid"));
    WriteAll(path, "{\"format\": \"goniogrid-board 1\", \"xs\": \"6261000\"}");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at(200, 150);
    // The window has to accept the drag enter before the drop is sent. QTRY_COMPARE runs the event
    // loop while it waits, so the check also holds if the open is queued.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &drop);
    QTRY_COMPARE(window_->Edit1->text(), QStringLiteral("6261000"));
    // Onto an edit field the file opens as well; its path is not typed in.
    window_->Edit1->setText(QStringLiteral("1"));
    QDragEnterEvent enter_field(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
    QCoreApplication::sendEvent(window_->Edit9, &enter_field);
    QVERIFY(enter_field.isAccepted());
    QDropEvent onto_field(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_->Edit9, &onto_field);
    QTRY_COMPARE(window_->Edit1->text(), QStringLiteral("6261000"));
    // Edit9 keeps the default "10000". The dropped path was not typed into it, and the board has
    // no scale key to change it.
    QCOMPARE(window_->Edit9->text(), QStringLiteral("10000"));
    // Text is not a file: not taken.
    QMimeData words;
    words.setText(QStringLiteral("6262000"));
    QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    // The event is explicitly marked not accepted, so the check afterwards depends only on the
    // window's answer.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(window_.get(), &refused);
    QVERIFY(!refused.isAccepted());
  }

  void keptBetweenRunsButTheFieldsStartFresh() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The geometry is read back after it is set, because the platform may adjust it. The new
    // window is compared with what this window actually had.
    window_->setGeometry(60, 70, 500, 420);
    const QRect geometry = window_->geometry();
    const QString path = Path(QStringLiteral("b.goniogrid"));
    WriteAll(path, "{\"format\": \"goniogrid-board 1\", \"xs\": \"6261000\"}");
    QVERIFY(window_->BoardFiles()->Open(path));
    window_->close();
    goniogrid::ui::KeepFolder(goniogrid::ui::TFolder::Saves, dir_.path());
    window_ = NewWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->geometry(), geometry);
    // The last board opened had Edit1 "6261000", but the new window starts from the default.
    // Fields are not kept between runs, while the geometry and the folders are.
    QCOMPARE(window_->Edit1->text(), QStringLiteral("6260000"));
    QCOMPARE(goniogrid::ui::KeptFolder(goniogrid::ui::TFolder::Saves), dir_.path());
    // A folder that is gone gives the home folder.
    goniogrid::ui::KeepFolder(goniogrid::ui::TFolder::Boards, Path(QStringLiteral("gone")));
    QCOMPARE(goniogrid::ui::KeptFolder(goniogrid::ui::TFolder::Boards), QDir::homePath());
  }

  void theMenuBarAboveTheUnchangedForm() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const int bar = window_->menuBar()->height();
    QVERIFY(bar > 0);
    // The menu bar is the form's own; the controls lie on the client area
    // below it, which keeps the design's size.
    QCOMPARE(window_->menuBar()->window(), window_.get());
    // The bar spans the 433-pixel width and the client area below it keeps 320 pixels of height.
    // With a 24-pixel bar, for example, the window is 433 by 344.
    QCOMPARE(window_->menuBar()->geometry(), QRect(0, 0, 433, bar));
    QCOMPARE(window_->centralWidget(), window_->ClientArea());
    QCOMPARE(window_->ClientArea()->geometry(), QRect(0, bar, 433, 320));
    QCOMPARE(window_->size(), QSize(433, 320 + bar));
    // Edit1's geometry is relative to the client area, so the form's layout is unchanged by the
    // bar above it.
    QCOMPARE(window_->Edit1->geometry(), QRect(176, 246, 65, 21));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Построение гониометрической сетки"));
    QStringList menus;
    for (const QAction* action : window_->menuBar()->actions()) menus.append(action->text());
    QCOMPARE(menus, (QStringList{"&Файл", "&Сетка", "С&правка"}));

    auto* menus_of = window_->Menus();
    QCOMPARE(EntryTexts(menus_of->FileMenu()),
             (QStringList{"&Открыть…", "&Сохранить доску…", "&Недавние доски", "-", "В&ыход"}));
    QCOMPARE(EntryTexts(menus_of->HelpMenu()), (QStringList{"&Руководство", "&О программе"}));
    const QStringList grid = {"&Показать сетку…",
                              "&Засечка…",
                              "&Наложить предыдущую сетку",
                              "-",
                              "Сохранить как P&DF…",
                              "Сохранить как &SVG…",
                              "Сохранить как &CSV…",
                              "-",
                              "Сохранить PDF по &листам…",
                              "П&ечать…",
                              "-",
                              "&Экспорт для САПР/ГИС"};
    QCOMPARE(EntryTexts(menus_of->GridMenu()), grid);
    QMenu* gis = Entry(menus_of->GridMenu(), QStringLiteral("&Экспорт для САПР/ГИС"))->menu();
    QVERIFY(gis != nullptr);
    QCOMPARE(EntryTexts(gis), (QStringList{"&DXF…", "&GeoJSON…", "&KML…"}));

    // Entry texts are kept as UTF-8 char pointers, hence the fromUtf8 conversion when each entry
    // is looked up.
    const struct {
      QMenu* menu;
      const char* entry;
      QKeySequence keys;
    } shortcuts[] = {
        {menus_of->FileMenu(), "&Открыть…", QKeySequence(QStringLiteral("Ctrl+O"))},
        {menus_of->FileMenu(), "&Сохранить доску…", QKeySequence(QStringLiteral("Ctrl+S"))},
        {menus_of->FileMenu(), "В&ыход", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {menus_of->GridMenu(), "П&ечать…", QKeySequence(QStringLiteral("Ctrl+P"))},
        {menus_of->HelpMenu(), "&Руководство", QKeySequence(QStringLiteral("F1"))},
    };
    for (const auto& s : shortcuts) {
      QAction* action = Entry(s.menu, QString::fromUtf8(s.entry));
      // A missing entry fails here, before shortcut() would be called through a null pointer.
      QVERIFY2(action != nullptr, s.entry);
      QCOMPARE(action->shortcut(), s.keys);
    }
  }

  // Three states are checked in turn: every entry disabled before any build, every entry but the
  // overlay enabled after one build, and the overlay enabled after a second build.
  void gridEntriesFollowTheRuns() {
    QMenu* grid = window_->Menus()->GridMenu();
    // Nothing to show or save before the first build.
    for (QAction* action : grid->actions())
      if (!action->isSeparator()) QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    Build(*window_);
    for (QAction* action : grid->actions()) {
      if (action->isSeparator()) continue;
      const bool overlay = action->text() == QStringLiteral("&Наложить предыдущую сетку");
      // The overlay needs an earlier run on the same board.
      QCOMPARE(action->isEnabled(), !overlay);
    }
    Build(*window_);
    QVERIFY(Entry(grid, QStringLiteral("&Наложить предыдущую сетку"))->isEnabled());
    // The context menus are still there, with their own texts.
    std::unique_ptr<QMenu> list_menu(window_->GridMenus()->ListMenu());
    QVERIFY(Entry(list_menu.get(), QStringLiteral("Печать…")) != nullptr);
  }

  void theGridMenuSavesAsTheContextMenuDoes() {
    Build(*window_);
    const QString from_bar = Path(QStringLiteral("bar.csv"));
    const QString from_list = Path(QStringLiteral("list.csv"));
    QString name;
    // The hook answers only for tables. The lambda reads name by reference, so changing name
    // between the two triggers sends each save to its own file.
    goniogrid::ui::SetSaveNameHook([&](goniogrid::ui::TSaveKind kind) {
      return kind == goniogrid::ui::TSaveKind::Table ? name : QString();
    });
    name = from_bar;
    Entry(window_->Menus()->GridMenu(), QStringLiteral("Сохранить как &CSV…"))->trigger();
    name = from_list;
    std::unique_ptr<QMenu> list_menu(window_->GridMenus()->ListMenu());
    Entry(list_menu.get(), QStringLiteral("Сохранить таблицу…"))->trigger();
    const QString table = ReadAll(from_bar);
    QVERIFY(table.startsWith(QStringLiteral("U;x_cm;y_cm;X_m;Y_m")));
    // The two files are equal, which shows the bar entry and the list's context entry write the
    // same table.
    QCOMPARE(table, ReadAll(from_list));
  }

  void theOverlayEntryLaysTheEarlierRunOver() {
    // Two builds are needed so that an earlier run exists to overlay.
    Build(*window_);
    Build(*window_);
    QAction* overlay = Entry(window_->Menus()->GridMenu(), QStringLiteral("&Наложить предыдущую сетку"));
    overlay->trigger();
    auto* picture = goniogrid::ui::TPictureWindow::Current();
    QVERIFY(picture != nullptr);
    QVERIFY(picture->Overlay());
    QVERIFY(picture->Earlier() != nullptr);
    // Shown checked the next time the menu opens.
    Q_EMIT window_->Menus()->GridMenu()->aboutToShow();
    QVERIFY(Entry(window_->Menus()->GridMenu(), QStringLiteral("&Наложить предыдущую сетку"))
                ->isChecked());
    // The picture window is closed so later cases do not find it through TPictureWindow::Current.
    picture->close();
  }
};

int main(int argc, char** argv) {
  // The offscreen platform is used unless the environment chooses one, so the tests run without a
  // display. The application object is made before the test object and before qExec.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  goniogrid::ui::TApplication application(argc, argv);
  TestBoardFiles test;
  return QTest::qExec(&test, argc, argv);
}

#include "goniogrid_board_file_test.moc"
