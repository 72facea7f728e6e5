// Printing and the PDF by pages: the print path on a PDF printer gives the
// pages of the tiled PDF; the preview carries the note to print at 100 %; the
// dialog of the paper choices tells the pages; the window's menus offer both.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "picture/tiled_sheet.h"
#include "poppler.h"
#include "survey/fix_given.h"
#include "ui/last_run.h"
#include "ui/picture_window.h"
#include "ui/print_actions.h"
#include "ui/save_actions.h"
#include "ui/tile_dialog.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {
namespace {

picture::TTileOptions Options(plot::TPaper paper, plot::TOrientation orientation) {
  picture::TTileOptions options;
  options.Paper = paper;
  options.Orientation = orientation;
  return options;
}

QImage Page(const QString& pdf, int page, const QSizeF& paper_mm) {
  return test::RenderPdfPart(pdf, page, QRectF(QPointF(0, 0), paper_mm), 100);
}

// Runs `action` and calls `look` on the modal dialog of type T it opens.
template <typename T>
bool DuringDialog(const std::function<void()>& action, const std::function<void(T*)>& look) {
  bool seen = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (seen || !dialog) return;
    seen = true;
    look(dialog);
    dialog->reject();
  });
  timer.start(20);
  action();
  return seen;
}

const QString kNote = QStringLiteral("Печатайте в масштабе 100 % («без масштабирования»)");

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() {
    SetSaveNameHook(nullptr);
    SetTileOptionsHook(nullptr);
    if (TPictureWindow* window = TPictureWindow::Current()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The print path, on a printer writing PDF, gives the tiled PDF's pages:
  // the same page boxes, the same assembly page and tile drawn; with a fix
  // (α 17°49.8′, β 115°56.0′ to C east of the board) the same again, and
  // the assembly page is no longer the one without it.
  void PrintingGivesTheTiledPages() {
    const test::TCapturedRun run = test::CaptureRun();
    const survey::TFixInput marks =
        survey::ReadFixInput({u"6255000", u"4540000", u"6254000", u"4545000", u"6257000",
                              u"4570000", u"17°49.8'", u"115 56.0", u"1'"},
                             {u"Xa", u"Ya", u"Xb", u"Yb", u"Xc", u"Yc", u"α", u"β", u"σ"});
    const survey::TFixShown fix{marks, survey::Resect(marks)};
    struct Case {
      QPageSize::PageSizeId id;
      QPageLayout::Orientation orientation;
      picture::TTileOptions options;
      QSizeF paper_mm;
    };
    const Case cases[] = {
        {QPageSize::A4, QPageLayout::Portrait,
         Options(plot::TPaper::A4, plot::TOrientation::Portrait), QSizeF(210, 297)},
        {QPageSize::A3, QPageLayout::Landscape,
         Options(plot::TPaper::A3, plot::TOrientation::Landscape), QSizeF(420, 297)},
    };
    for (const Case& c : cases) {
      QImage without_fix;
      for (const survey::TFixShown* shown :
           {static_cast<const survey::TFixShown*>(nullptr), &fix}) {
        QTemporaryDir dir;
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        {
          QPrinter printer(QPrinter::HighResolution);
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(printed);
          printer.setPageSize(QPageSize(c.id));
          printer.setPageOrientation(c.orientation);
          PrintTiles(printer, run.Record, nullptr, shown);
        }
        const test::TPdfFile tiled(picture::TiledPdfBytes(run.Record, c.options, nullptr, shown));
        const std::vector<QRectF> boxes = test::PdfPageBoxes(printed);
        QVERIFY(boxes.size() > 2);
        QCOMPARE(boxes, test::PdfPageBoxes(tiled.Path()));
        for (const int page : {1, 3}) {
          const QImage a = Page(printed, page, c.paper_mm);
          const QImage b = Page(tiled.Path(), page, c.paper_mm);
          QVERIFY(!a.isNull());
          QCOMPARE(a.size(), b.size());
          QVERIFY2(a == b, qPrintable(QStringLiteral("page %1 differs").arg(page)));
          if (page != 1) continue;
          if (!shown) {
            without_fix = a;
          } else {
            QVERIFY(a != without_fix);
          }
        }
      }
    }
  }

  // "Сохранить PDF по листам…": the choices, the name, the file; a cancel
  // at either step writes nothing.
  void SaveTiledPdfWritesThePages() {
    const test::TCapturedRun run = test::CaptureRun();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("сетка по листам.pdf"));
    SetSaveNameHook([&](TSaveKind kind) { return kind == TSaveKind::TiledPdf ? path : QString(); });
    SetTileOptionsHook([] { return std::nullopt; });
    SaveTiledPdfAs(nullptr, run.Record);
    QVERIFY(!QFile::exists(path));
    SetTileOptionsHook([] { return Options(plot::TPaper::A3, plot::TOrientation::Landscape); });
    SetSaveNameHook([](TSaveKind) { return QString(); });
    SaveTiledPdfAs(nullptr, run.Record);
    QVERIFY(!QFile::exists(path));
    SetSaveNameHook([&](TSaveKind) { return path; });
    SaveTiledPdfAs(nullptr, run.Record);
    // A3 across: 2 columns, 3 rows and the assembly page.
    const std::vector<QRectF> boxes = test::PdfPageBoxes(path);
    QCOMPARE(boxes.size(), 7u);
    QCOMPARE(boxes.front(), QRectF(0, 0, 1191, 842));
  }

  // The dialog of the choices: the pages for the defaults (12 on A4 upright,
  // 6 on A3 either way: upright), the note, and no OK when there is no room.
  void TileDialogTellsThePages() {
    const test::TCapturedRun run = test::CaptureRun();
    TTileDialog dialog(run.Record, nullptr);
    const picture::TTileOptions defaults = dialog.Options();
    QCOMPARE(defaults.Paper, plot::TPaper::A4);
    QCOMPARE(defaults.Orientation, plot::TOrientation::Automatic);
    QCOMPARE(defaults.MarginMm, 10.0);
    QCOMPARE(defaults.OverlapMm, 10.0);
    QCOMPARE(dialog.PagesText(),
             QStringLiteral("Сборочный лист и 12 листов A4, книжная ориентация; поля 10 мм, "
                            "перекрытие 10 мм; 1 см карты — 1 см бумаги."));
    QVERIFY(dialog.NoteText().startsWith(kNote));
    QVERIFY(dialog.MakesPages());

    picture::TTileOptions a3 = defaults;
    a3.Paper = plot::TPaper::A3;
    a3.OverlapMm = 15;
    dialog.SetOptions(a3);
    QVERIFY(dialog.PagesText().startsWith(QStringLiteral("Сборочный лист и 6 листов A3, книжная")));
    QVERIFY(dialog.PagesText().contains(QStringLiteral("перекрытие 15 мм")));
    QCOMPARE(dialog.Options().OverlapMm, 15.0);

    picture::TTileOptions wide = defaults;
    wide.MarginMm = 100;
    dialog.SetOptions(wide);
    QVERIFY(!dialog.MakesPages());
    QCOMPARE(dialog.PagesText(),
             QStringLiteral("Поля и перекрытие не оставляют места для чертежа на листе."));
  }

  // The dialog's millimetres take a decimal comma as a point: "5,5" typed is
  // 5.5 mm, in the box, the pages' text and the layout of the tiles.
  void TileDialogTakesADecimalComma() {
    const test::TCapturedRun run = test::CaptureRun();
    TTileDialog dialog(run.Record, nullptr);
    const struct {
      const char* box;
      const char* typed;
      double mm;
      const char* told;
    } cases[] = {
        {"TileMargin", "5,5", 5.5, "поля 5.5 мм"},
        {"TileOverlap", "2,5", 2.5, "перекрытие 2.5 мм"},
        {"TileMargin", "7.5", 7.5, "поля 7.5 мм"},
    };
    for (const auto& c : cases) {
      auto* box = dialog.findChild<QDoubleSpinBox*>(QLatin1String(c.box));
      QVERIFY(box != nullptr);
      box->selectAll();
      QTest::keyClicks(box, QString::fromLatin1(c.typed));
      QCOMPARE(box->value(), c.mm);
      QVERIFY2(dialog.PagesText().contains(QString::fromUtf8(c.told)),
               qPrintable(dialog.PagesText()));
    }
    const plot::TTiling tiling = picture::TilesFor(run.Record, dialog.Options());
    QCOMPARE(static_cast<double>(tiling.Frame.Margin), 7.5);
    QCOMPARE(static_cast<double>(tiling.Frame.Overlap), 2.5);
  }

  // OK with more than 500 pages asks first: "No" keeps the dialog open and
  // unanswered, "Yes" accepts it; fewer pages are not asked about. The
  // default board at 1:1000 on A4 is 630 pages and the assembly page.
  void TileDialogAsksBeforeManyPages() {
    const auto answer = [](TTileDialog& dialog, QMessageBox::StandardButton button) {
      QString asked;
      QTimer timer;
      QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !asked.isEmpty()) return;
        asked = box->text();
        box->button(button)->click();
      });
      timer.start(20);
      dialog.setResult(-1);
      dialog.accept();
      return asked;
    };
    const test::TCapturedRun many = test::CaptureRun({{test::F::Scale, u"1000"}});
    TTileDialog dialog(many.Record, nullptr);
    dialog.show();
    QVERIFY(dialog.MakesPages());
    const QString asked = answer(dialog, QMessageBox::No);
    QVERIFY2(asked.startsWith(QStringLiteral(
                 "Получится больше 500 страниц PDF: сборочный лист и 630 листов A4, книжная")),
             qPrintable(asked));
    QCOMPARE(dialog.result(), -1);
    QVERIFY(dialog.isVisible());
    QVERIFY(!answer(dialog, QMessageBox::Yes).isEmpty());
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));

    const test::TCapturedRun few = test::CaptureRun();
    TTileDialog usual(few.Record, nullptr);
    usual.show();
    QVERIFY(answer(usual, QMessageBox::No).isEmpty());
    QCOMPARE(usual.result(), static_cast<int>(QDialog::Accepted));
  }

  // "Печать…" opens the preview of the pages on the printer's paper, with
  // the note to print at 100 %.
  void PrintOpensThePreviewWithTheNote() {
    const test::TCapturedRun run = test::CaptureRun();
    int pages = 0, expected = 0;
    QString note;
    const bool seen = DuringDialog<QPrintPreviewDialog>(
        [&] { PrintRun(nullptr, run.Record); },
        [&](QPrintPreviewDialog* dialog) {
          if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("PrintNote")))
            note = label->text();
          if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
            preview->updatePreview();
            pages = preview->pageCount();
          }
          QPageLayout layout = dialog->printer()->pageLayout();
          const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
          expected =
              1 + static_cast<int>(picture::TilesFor(run.Record, {paper.width(), paper.height()},
                                                     plot::TOrientation::Portrait, 10, 10)
                                       .Tiles.size());
        });
    QVERIFY(seen);
    QVERIFY2(note.startsWith(kNote), qPrintable(note));
    QVERIFY(expected > 2);
    QCOMPARE(pages, expected);
  }

  // The "Сетка" window's menu offers both, as the lists' does.
  void PictureWindowMenuOffersPaper() {
    TLastRun last;
    last.Set(test::CaptureRun().Record);
    TPictureWindow* window = TPictureWindow::Open(last, nullptr);
    const std::vector<test::TMenuEntry> entries = test::MenuDuring([window] {
      const QPoint pos(30, 30);
      QContextMenuEvent event(QContextMenuEvent::Mouse, pos, window->mapToGlobal(pos));
      QCoreApplication::sendEvent(window, &event);
    });
    QCOMPARE(entries,
             (std::vector<test::TMenuEntry>{{QStringLiteral("Сохранить как PDF…"), true},
                                            {QStringLiteral("Сохранить как SVG…"), true},
                                            {QStringLiteral("Сохранить PDF по листам…"), true},
                                            {QStringLiteral("Печать…"), true},
                                            {QStringLiteral("Экспорт для САПР/ГИС"), true},
                                            {QStringLiteral("Наложить предыдущую сетку"), false},
                                            {QStringLiteral("Засечка…"), true},
                                            {QStringLiteral("Увеличить"), true},
                                            {QStringLiteral("Уменьшить"), false},
                                            {QStringLiteral("По размеру окна"), false}}));
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::PrintTest)
#include "goniogrid_print_test.moc"
