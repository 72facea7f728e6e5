// Printing and the PDF by pages: the print path on a PDF printer gives the
// pages of the tiled PDF; the preview carries the note to print at 100 %; the
// dialog of the paper choices tells the pages; the window's menus offer both.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "picture/tiled_sheet.h"
#include "poppler.h"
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
  // the same page boxes, the same assembly page and tile drawn.
  void PrintingGivesTheTiledPages() {
    const test::TCapturedRun run = test::CaptureRun();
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
      QTemporaryDir dir;
      const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
      {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPageSize(QPageSize(c.id));
        printer.setPageOrientation(c.orientation);
        PrintTiles(printer, run.Record);
      }
      const test::TPdfFile tiled(picture::TiledPdfBytes(run.Record, c.options));
      const std::vector<QRectF> boxes = test::PdfPageBoxes(printed);
      QVERIFY(boxes.size() > 2);
      QCOMPARE(boxes, test::PdfPageBoxes(tiled.Path()));
      for (const int page : {1, 3}) {
        const QImage a = Page(printed, page, c.paper_mm);
        const QImage b = Page(tiled.Path(), page, c.paper_mm);
        QVERIFY(!a.isNull());
        QCOMPARE(a.size(), b.size());
        QVERIFY2(a == b, qPrintable(QStringLiteral("page %1 differs").arg(page)));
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
    QCOMPARE(entries, (std::vector<test::TMenuEntry>{
                          {QStringLiteral("Сохранить как PDF…"), true},
                          {QStringLiteral("Сохранить как SVG…"), true},
                          {QStringLiteral("Сохранить PDF по листам…"), true},
                          {QStringLiteral("Печать…"), true},
                          {QStringLiteral("Экспорт для САПР/ГИС"), true},
                          {QStringLiteral("Наложить предыдущую сетку"), false},
                          {QStringLiteral("Засечка…"), true}}));
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::PrintTest)
#include "goniogrid_print_test.moc"
