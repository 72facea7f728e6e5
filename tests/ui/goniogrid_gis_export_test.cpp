// "Экспорт для САПР/ГИС": the submenu in the lists' menu and the "Сетка"
// window's, the dialog that asks for the coordinate system, and the files.
#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QtTest>
#include <map>
#include <memory>

#include "ui/crs_dialog.h"
#include "ui/picture_window.h"
#include "ui/save_actions.h"
#include "stand_in_window.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {
namespace {

const QString kExport = QStringLiteral("Экспорт для САПР/ГИС");
const QString kDxf = QStringLiteral("DXF…");
const QString kGeoJson = QStringLiteral("GeoJSON…");
const QString kKml = QStringLiteral("KML…");

// The entries of the submenu of `menu`: text and whether enabled.
std::vector<test::TMenuEntry> Submenu(QMenu* menu) {
  std::unique_ptr<QMenu> owned(menu);
  std::vector<test::TMenuEntry> entries;
  for (QAction* action : menu->actions()) {
    if (action->text() != kExport || !action->menu()) continue;
    entries.push_back({action->text(), action->isEnabled()});
    for (QAction* a : action->menu()->actions()) entries.push_back({a->text(), a->isEnabled()});
  }
  return entries;
}

void Trigger(QMenu* menu, const QString& entry) {
  std::unique_ptr<QMenu> owned(menu);
  for (QAction* action : menu->actions()) {
    if (action->text() != kExport || !action->menu()) continue;
    for (QAction* a : action->menu()->actions()) {
      if (a->text() == entry) {
        a->trigger();
        return;
      }
    }
  }
  QFAIL(qPrintable(QStringLiteral("no entry ") + entry));
}

QByteArray Slurp(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Runs `action`, which opens the coordinate system dialog; `answer` then acts
// on the dialog (types, accepts or cancels it).
void WithCrsDialog(const std::function<void()>& action,
                   const std::function<void(TCrsDialog*)>& answer) {
  bool answered = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<TCrsDialog*>(QApplication::activeModalWidget());
    if (answered || !dialog) return;
    answered = true;
    answer(dialog);
  });
  timer.start(10);
  action();
  timer.stop();
  QVERIFY(answered);
}

// Types the text in place of the field's, and waits for the check.
void Retype(TCrsDialog* dialog, const QString& text) {
  dialog->Field()->clear();
  QTest::keyClicks(dialog->Field(), text);
  QVERIFY(dialog->Pending());
  QVERIFY(!dialog->CanAccept());
  QTRY_VERIFY(!dialog->Pending());
}

// The rows of the dialog's list of operations: name, accuracy, area.
std::vector<QStringList> Rows(const TCrsDialog& dialog) {
  std::vector<QStringList> rows;
  const QTreeWidget* list = dialog.Operations();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    rows.push_back({item->text(0), item->text(1), item->text(2)});
  }
  return rows;
}

int CurrentRow(const TCrsDialog& dialog) {
  const QTreeWidget* list = dialog.Operations();
  return list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
}

// What PROJ offers for the default board (projinfo -s EPSG:28404 -t
// EPSG:4326 --spatial-test intersects --bbox of the board's corners), the
// default first.
const QString kDefaultShift =
    QStringLiteral("Пересчёт в WGS 84: Pulkovo 1942 to WGS 84 (20), точность 3 м.");
const QString kArea16 = QStringLiteral(
    "Armenia; Azerbaijan; Belarus; Estonia - onshore; Georgia - onshore; Kazakhstan; "
    "Kyrgyzstan; Latvia - onshore; Lithuania - onshore; Moldova; Russian Federation - onshore; "
    "Tajikistan; Turkmenistan; Ukraine - onshore; Uzbekistan");
const std::vector<QStringList> kZone4Rows = {
    {QStringLiteral("Pulkovo 1942 to WGS 84 (20) (по умолчанию)"), QStringLiteral("3 м"),
     QStringLiteral("Russian Federation - onshore")},
    {QStringLiteral("Pulkovo 1942 to WGS 84 (6)"), QStringLiteral("4 м"),
     QStringLiteral("Latvia - onshore")},
    {QStringLiteral("Pulkovo 1942 to WGS 84 (16)"), QStringLiteral("4.5 м"), kArea16},
    {QStringLiteral("Pulkovo 1942 to WGS 84 (1)"), QStringLiteral("999 м"),
     QStringLiteral("Russian Federation - onshore")},
};

}  // namespace

class GisExportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() {
    SetSaveNameHook(nullptr);
    SetCrsHook(nullptr);
    SetLastCrsChoice({});
    if (TPictureWindow* window = TPictureWindow::Current()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void SubmenuNeedsACompletedRun() {
    TStandInWindow w;
    using E = test::TMenuEntry;
    QCOMPARE(Submenu(w.menus->ListMenu()),
             (std::vector<E>{{kExport, false}, {kDxf, false}, {kGeoJson, false}, {kKml, false}}));
    w.last.Set(test::CaptureRun().Record);
    QCOMPARE(Submenu(w.menus->ListMenu()),
             (std::vector<E>{{kExport, true}, {kDxf, true}, {kGeoJson, true}, {kKml, true}}));
    // The panel's menu has no exports.
    QCOMPARE(Submenu(w.menus->PanelMenu()), std::vector<E>{});

    // The "Сетка" window's menu has them after its sheets and printing, before
    // the second family, the fix and the zoom.
    TPictureWindow* picture = TPictureWindow::Open(w.last, &w.window);
    const std::vector<E> entries = test::MenuDuring([picture] {
      const QPoint pos(30, 30);
      QContextMenuEvent event(QContextMenuEvent::Mouse, pos, picture->mapToGlobal(pos));
      QCoreApplication::sendEvent(picture, &event);
    });
    QCOMPARE(entries, (std::vector<E>{{QStringLiteral("Сохранить как PDF…"), true},
                                      {QStringLiteral("Сохранить как SVG…"), true},
                                      {QStringLiteral("Сохранить PDF по листам…"), true},
                                      {QStringLiteral("Печать…"), true},
                                      {kExport, true},
                                      {QStringLiteral("Наложить предыдущую сетку"), false},
                                      {QStringLiteral("Засечка…"), true},
                                      {QStringLiteral("Увеличить"), true},
                                      {QStringLiteral("Уменьшить"), false},
                                      {QStringLiteral("По размеру окна"), false}}));
  }

  // DXF needs no coordinate system; GeoJSON and KML ask for it first, then for
  // the file.
  void EntriesWriteTheFiles() {
    TStandInWindow w;
    w.last.Set(test::CaptureRun().Record);
    QTemporaryDir dir;
    std::vector<TSaveKind> asked;
    int crs_asked = 0;
    SetCrsHook([&]() -> std::optional<std::string> {
      ++crs_asked;
      return "EPSG:28404";
    });
    struct Case {
      QString entry, name;
      TSaveKind kind;
      int crs_asked;
    };
    const Case cases[] = {
        {kDxf, QStringLiteral("сетка.dxf"), TSaveKind::Dxf, 0},
        {kGeoJson, QStringLiteral("сетка.geojson"), TSaveKind::GeoJson, 1},
        {kKml, QStringLiteral("сетка.kml"), TSaveKind::Kml, 2},
    };
    for (const Case& c : cases) {
      SetSaveNameHook([&](TSaveKind kind) {
        asked.push_back(kind);
        return dir.filePath(c.name);
      });
      const QString box = test::ErrorBoxDuring([&] { Trigger(w.menus->ListMenu(), c.entry); });
      QCOMPARE(box, QString());
      QCOMPARE(asked.back(), c.kind);
      QCOMPARE(crs_asked, c.crs_asked);
    }
    const QByteArray dxf = Slurp(dir.filePath(QStringLiteral("сетка.dxf")));
    QVERIFY(dxf.contains("\nAC1009\n"));
    QCOMPARE(dxf.count("\nPOINT\n  8\nGRID_POINTS\n"), 73);

    // The GeoJSON: the board, the curves' pieces, the 73 points, A and B.
    const QJsonDocument json =
        QJsonDocument::fromJson(Slurp(dir.filePath(QStringLiteral("сетка.geojson"))));
    std::map<QString, int> kinds;
    for (const QJsonValue& f : json.object().value(QStringLiteral("features")).toArray())
      ++kinds[f.toObject()
                  .value(QStringLiteral("properties"))
                  .toObject()
                  .value(QStringLiteral("kind"))
                  .toString()];
    QCOMPARE(kinds[QStringLiteral("board")], 1);
    QCOMPARE(kinds[QStringLiteral("point")], 73);
    QCOMPARE(kinds[QStringLiteral("base")], 2);
    QVERIFY(kinds[QStringLiteral("curve")] >= 9);

    const QByteArray kml = Slurp(dir.filePath(QStringLiteral("сетка.kml")));
    QVERIFY(kml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QCOMPARE(kml.count("<SimpleData name=\"kind\">point</SimpleData>"), 73);
  }

  // A system refused, or a board outside it: the error box says why, and
  // neither the save dialog nor a file follows. A cancelled dialog does
  // nothing.
  void RefusedSystemShowsWhyAndWritesNothing() {
    TStandInWindow w;
    w.last.Set(test::CaptureRun().Record);
    QTemporaryDir dir;
    bool name_asked = false;
    SetSaveNameHook([&](TSaveKind) {
      name_asked = true;
      return dir.filePath(QStringLiteral("сетка.geojson"));
    });
    struct Case {
      std::optional<std::string> crs;
      QString box;  // its beginning
    };
    const Case cases[] = {
        {std::nullopt, QString()},
        {"EPSG:999999",
         QStringLiteral("PROJ не знает системы координат «EPSG:999999»: crs not found.")},
        {"EPSG:4326", QStringLiteral("«EPSG:4326» (WGS 84) — географическая система координат")},
        {"EPSG:28405",
         QStringLiteral("Точка X 6260000.000, Y 4550000.000 лежит вне области действия системы "
                        "координат «Pulkovo 1942 / Gauss-Kruger zone 5»")},
    };
    for (const QString& entry : {kGeoJson, kKml}) {
      for (const Case& c : cases) {
        SetCrsHook([&] { return c.crs; });
        const QString box = test::ErrorBoxDuring([&] { Trigger(w.menus->ListMenu(), entry); });
        QVERIFY2(c.box.isEmpty() ? box.isEmpty() : box.startsWith(c.box), qPrintable(box));
        QVERIFY(!name_asked);
      }
    }
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  }

  // The name as PROJ gives it, or why it is refused, as it is typed (once the
  // typing pauses); OK only for a valid system.
  void DialogChecksAsItIsTyped() {
    TCrsDialog dialog(nullptr, QString());
    QCOMPARE(dialog.Status(), QStringLiteral("Введите систему координат."));
    QVERIFY(!dialog.CanAccept());
    struct Case {
      QString text, status;
      bool valid;
    };
    const Case cases[] = {
        {QStringLiteral("EPSG:28404"), QStringLiteral("Pulkovo 1942 / Gauss-Kruger zone 4"), true},
        {QStringLiteral("EPSG:999999"),
         QStringLiteral("PROJ не знает системы координат «EPSG:999999»: crs not found"), false},
        {QStringLiteral("EPSG:4326"),
         QStringLiteral("«EPSG:4326» (WGS 84) — географическая система координат, в градусах; "
                        "координаты планшета плоские прямоугольные, в метрах: нужна проекция, "
                        "например EPSG:28404"),
         false},
        {QStringLiteral("+proj=utm +zone=34 +datum=WGS84"), QStringLiteral("unknown"), true},
        {QStringLiteral("EPSG:32634"), QStringLiteral("WGS 84 / UTM zone 34N"), true},
    };
    for (const Case& c : cases) {
      Retype(&dialog, c.text);
      QCOMPARE(dialog.Status(), c.status);
      QCOMPARE(dialog.CanAccept(), c.valid);
    }
    // Part way through the typing there is no code yet.
    Retype(&dialog, QStringLiteral("EPSG:"));
    QVERIFY(!dialog.CanAccept());
    QVERIFY(dialog.Status().startsWith(QStringLiteral("PROJ не знает системы координат «EPSG:»")));
    QTest::keyClicks(dialog.Field(), QStringLiteral("28404"));
    QTRY_VERIFY(dialog.CanAccept());
    QCOMPARE(dialog.Status(), QStringLiteral("Pulkovo 1942 / Gauss-Kruger zone 4"));
  }

  // For the board: a zone the board is not in is refused as it is typed,
  // naming the corner (cs2cs puts it at 55.524391 N, 11.891539 E) and the
  // zone's area (projinfo); the right one shows PROJ's default operation to
  // WGS 84 and lists the others, and another chosen by the keyboard is
  // told as chosen, and kept while other systems are typed.
  void DialogLooksAtTheBoard() {
    const test::TCapturedRun run = test::CaptureRun();
    TCrsDialog dialog(nullptr, QString(), &run.Record);
    QVERIFY(dialog.Operations()->isHidden());
    Retype(&dialog, QStringLiteral("EPSG:28405"));
    QVERIFY(!dialog.CanAccept());
    QCOMPARE(dialog.Status(),
             QStringLiteral(
                 "Угол планшета X 6260000.000, Y 4550000.000 лежит вне области действия системы "
                 "координат «Pulkovo 1942 / Gauss-Kruger zone 5» (Estonia; Latvia and Lithuania - "
                 "onshore east of 24°E; Belarus, Moldova, Russian Federation and Ukraine - onshore "
                 "24°E to 30°E: долгота от 24 до 30.01°, широта от 45.18 до 69.47°): в ней он "
                 "пришёлся бы на долготу 11.891539°, широту 55.524391°. Это другая система "
                 "координат (для проекции Гаусса — Крюгера — другая зона)"));
    QVERIFY(dialog.Operations()->isHidden());
    QCOMPARE(dialog.Shift(), QString());

    Retype(&dialog, QStringLiteral("EPSG:28404"));
    QVERIFY(dialog.CanAccept());
    QCOMPARE(dialog.Status(), QStringLiteral("Pulkovo 1942 / Gauss-Kruger zone 4"));
    QCOMPARE(dialog.Shift(), kDefaultShift);
    QVERIFY(!dialog.Operations()->isHidden());
    QCOMPARE(Rows(dialog), kZone4Rows);
    QCOMPARE(CurrentRow(dialog), 0);
    QCOMPARE(dialog.Operation(), std::string());

    dialog.Operations()->setFocus();
    QTest::keyClick(dialog.Operations(), Qt::Key_Down);
    QTest::keyClick(dialog.Operations(), Qt::Key_Down);
    QCOMPARE(CurrentRow(dialog), 2);
    QCOMPARE(dialog.Operation(), std::string("EPSG:15865"));
    QCOMPARE(dialog.Shift(),
             QStringLiteral("Пересчёт в WGS 84: Pulkovo 1942 to WGS 84 (16), точность 4.5 м — "
                            "выбран вместо пересчёта по умолчанию (Pulkovo 1942 to WGS 84 (20))."));
    QVERIFY(dialog.CanAccept());

    // Another system offers other operations; back to zone 4, the choice is
    // there again.
    Retype(&dialog, QStringLiteral("EPSG:28405"));
    Retype(&dialog, QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=21 +k=1 +x_0=4500000 +y_0=0 "
                                   "+ellps=krass +towgs84=24,-124,-82 +units=m"));
    QVERIFY(dialog.CanAccept());
    QCOMPARE(Rows(dialog).size(), size_t(1));
    QCOMPARE(dialog.Operation(), std::string());
    Retype(&dialog, QStringLiteral("EPSG:28404"));
    QCOMPARE(CurrentRow(dialog), 2);
    QCOMPARE(dialog.Operation(), std::string("EPSG:15865"));
    // The default chosen again is no choice.
    QTest::keyClick(dialog.Operations(), Qt::Key_Home);
    QCOMPARE(dialog.Operation(), std::string());
    QCOMPARE(dialog.Shift(), kDefaultShift);
  }

  // Through the menu: the operation chosen goes into the GeoJSON, and the
  // next dialog (KML) opens with it chosen; its description names it.
  void ChosenOperationGoesIntoTheFiles() {
    TStandInWindow w;
    w.last.Set(test::CaptureRun().Record);
    QTemporaryDir dir;
    SetSaveNameHook([&](TSaveKind kind) {
      return dir.filePath(kind == TSaveKind::Kml ? QStringLiteral("сетка.kml")
                                                 : QStringLiteral("сетка.geojson"));
    });
    QString box;
    WithCrsDialog(
        [&] { box = test::ErrorBoxDuring([&] { Trigger(w.menus->ListMenu(), kGeoJson); }); },
        [](TCrsDialog* d) {
          Retype(d, QStringLiteral("EPSG:28404"));
          QCOMPARE(Rows(*d), kZone4Rows);
          d->Operations()->setCurrentItem(d->Operations()->topLevelItem(1));
          QCOMPARE(d->Operation(), std::string("EPSG:1290"));
          d->accept();
        });
    QCOMPARE(box, QString());
    const QJsonObject member =
        QJsonDocument::fromJson(Slurp(dir.filePath(QStringLiteral("сетка.geojson"))))
            .object()
            .value(QStringLiteral("crs_operation"))
            .toObject();
    QCOMPARE(member.value(QStringLiteral("name")).toString(),
             QStringLiteral("Pulkovo 1942 to WGS 84 (6)"));
    QCOMPARE(member.value(QStringLiteral("code")).toString(), QStringLiteral("EPSG:1290"));
    QCOMPARE(member.value(QStringLiteral("accuracy_m")).toDouble(), 4.0);
    QCOMPARE(LastCrsChoice(), geo::TCrsChoice("EPSG:28404", "EPSG:1290"));

    WithCrsDialog(
        [&] { box = test::ErrorBoxDuring([&] { Trigger(w.menus->ListMenu(), kKml); }); },
        [](TCrsDialog* d) {
          QCOMPARE(d->Text(), QStringLiteral("EPSG:28404"));
          QVERIFY(d->CanAccept());
          QCOMPARE(CurrentRow(*d), 1);
          d->accept();
        });
    QCOMPARE(box, QString());
    QVERIFY(Slurp(dir.filePath(QStringLiteral("сетка.kml")))
                .contains(QStringLiteral("Пересчёт в WGS 84: Pulkovo 1942 to WGS 84 (6) "
                                         "(EPSG:1290), точность 4 м</description>")
                              .toUtf8()));
  }

  // The field starts empty, then holds the system given last; Enter does not
  // accept a refused one; a cancelled dialog keeps the last one given.
  void DialogKeepsTheLastSystemGiven() {
    std::optional<geo::TCrsChoice> crs;
    const auto ask = [&] { crs = AskCrs(nullptr); };
    WithCrsDialog(ask, [](TCrsDialog* d) {
      QCOMPARE(d->Text(), QString());
      Retype(d, QStringLiteral("EPSG:4326"));
      QTest::keyClick(d->Field(), Qt::Key_Return);
      QVERIFY(d->isVisible());
      Retype(d, QStringLiteral("EPSG:32634"));
      QTest::keyClick(d->Field(), Qt::Key_Return);
    });
    QCOMPARE(crs, std::optional<geo::TCrsChoice>("EPSG:32634"));
    WithCrsDialog(ask, [](TCrsDialog* d) {
      QCOMPARE(d->Text(), QStringLiteral("EPSG:32634"));
      QVERIFY(d->CanAccept());
      Retype(d, QStringLiteral("EPSG:28404"));
      d->reject();
    });
    QCOMPARE(crs, std::nullopt);
    WithCrsDialog(ask, [](TCrsDialog* d) {
      QCOMPARE(d->Text(), QStringLiteral("EPSG:32634"));
      d->accept();
    });
    QCOMPARE(crs, std::optional<geo::TCrsChoice>("EPSG:32634"));
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::GisExportTest)
#include "goniogrid_gis_export_test.moc"
