/*
 * Adds the tiled-PDF and print actions and carries them out. The printer's page layout gives the
 * paper size, orientation and margin in millimetres, which are tiled for the run and painted page
 * by page. Printing goes through a preview that repaints the tiles on each paintRequested. Saving
 * takes tile options from the hook when one is set, otherwise from a dialog seeded with the kept
 * options, and then asks for a file name.
 */
#include "ui/print_actions.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "picture/text.h"
#include "ui/application.h"
#include "ui/qtext.h"
#include "ui/settings.h"
#include "ui/save_actions.h"
#include "ui/texts.h"
#include "ui/tile_dialog.h"

namespace goniogrid::ui {
namespace {

// A function-local static, so the hook exists on first use; while it is empty, the dialog is
// shown.
std::function<std::optional<picture::TTileOptions>()>& Hook() {
  static std::function<std::optional<picture::TTileOptions>()> hook;
  return hook;
}

// The printer's paper as it is turned, its margin and name.
struct TPrinterPaper {
  plot::TPaperSize Size;
  plot::TOrientation Orientation = plot::TOrientation::Portrait;
  qreal Margin = picture::kTileMarginMm;
  QString Name;
};

TPrinterPaper PaperOf(const QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  const QRectF paper = layout.fullRect();
  const QMarginsF least = layout.minimumMargins();
  TPrinterPaper p;
  p.Size = {paper.width(), paper.height()};
  // The orientation comes from the full rectangle as turned: 297 × 210 is landscape, and a square
  // page counts as portrait.
  p.Orientation =
      paper.width() > paper.height() ? plot::TOrientation::Landscape : plot::TOrientation::Portrait;
  // The largest of the default tile margin and the printer's four minimum margins. For example,
  // minimums of 4, 4, 4 and 12 mm give 12 mm unless the default is larger.
  p.Margin =
      std::max({picture::kTileMarginMm, least.left(), least.top(), least.right(), least.bottom()});
  p.Name = layout.pageSize().name();
  return p;
}

plot::TTiling TilesOn(const TPrinterPaper& paper, const road::TRunRecord& run) {
  return picture::TilesFor(run, paper.Size, paper.Orientation, paper.Margin,
                           picture::kTileOverlapMm);
}

}  // namespace

void AddPaperActions(QMenu* menu, QWidget* parent,
                     const std::shared_ptr<const road::TRunRecord>& run,
                     const std::shared_ptr<const road::TRunRecord>& earlier,
                     const std::shared_ptr<const survey::TFixShown>& fix) {
  QAction* save = menu->addAction(Q(texts::kSaveTiledPdf));
  save->setEnabled(run != nullptr);
  // Copies of the shared pointers keep the runs and the fix alive as long as the connection;
  // `*run` is reached only through an action that is enabled just when the run is set.
  QObject::connect(save, &QAction::triggered, menu, [parent, run, earlier, fix] {
    CallHandler([&] { SaveTiledPdfAs(parent, *run, earlier.get(), fix.get()); });
  });
  QAction* print = menu->addAction(Q(texts::kPrint));
  print->setEnabled(run != nullptr);
  QObject::connect(print, &QAction::triggered, menu, [parent, run, earlier, fix] {
    CallHandler([&] { PrintRun(parent, *run, earlier.get(), fix.get()); });
  });
}

void PrintTiles(QPrinter& printer, const road::TRunRecord& run, const road::TRunRecord* earlier,
                const survey::TFixShown* fix) {
  const TPrinterPaper paper = PaperOf(printer);
  const plot::TTiling tiling = TilesOn(paper, run);
  // With a full page, painting starts at the paper's corner, so the margin in `paper` is the only
  // one applied.
  printer.setFullPage(true);
  printer.setDocName(picture::SheetTitle(run));
  printer.setCreator(QStringLiteral("goniogrid"));
  picture::PaintTiledPages(printer, run, tiling, paper.Name, earlier, fix);
}

void PrintRun(QWidget* parent, const road::TRunRecord& run, const road::TRunRecord* earlier,
              const survey::TFixShown* fix) {
  QPrinter printer(QPrinter::HighResolution);
  // The pages can be made on this paper (or the reason is told at once).
  TilesOn(PaperOf(printer), run);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(Q(texts::kPrintPreviewTitle));
  auto* note = new QLabel(Q(texts::kPrintAtFullSize), &preview);
  note->setObjectName(QStringLiteral("PrintNote"));
  note->setWordWrap(true);
  note->setContentsMargins(8, 4, 8, 4);
  QFont bold = note->font();
  bold.setBold(true);
  note->setFont(bold);
  // The note goes under the preview only when the preview's layout is a box layout.
  if (auto* box = qobject_cast<QBoxLayout*>(preview.layout())) box->addWidget(note);
  // Capturing `run` by reference holds because exec() blocks until the preview closes. Each
  // request reads the paper afresh from `target`, so a changed page setup is tiled anew.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&run, earlier, fix](QPrinter* target) {
                     CallHandler([&] { PrintTiles(*target, run, earlier, fix); });
                   });
  preview.exec();
}

void SaveTiledPdfAs(QWidget* parent, const road::TRunRecord& run, const road::TRunRecord* earlier,
                    const survey::TFixShown* fix) {
  std::optional<picture::TTileOptions> options;
  if (Hook()) {
    // The hook's empty answer cancels, just as rejecting the dialog does.
    options = Hook()();
  } else {
    TTileDialog dialog(run, parent);
    dialog.SetOptions(KeptTileOptions());
    if (dialog.exec() == QDialog::Accepted) options = dialog.Options();
  }
  if (!options) return;
  // The options are kept before the name is asked, so cancelling the file dialog still remembers
  // them.
  KeepTileOptions(*options);
  const QString name = AskSaveName(parent, TSaveKind::TiledPdf);
  if (name.isEmpty()) return;
  // encodeName gives the name in the file system's local encoding for the std::string path.
  picture::SaveTiledPdf(QFile::encodeName(name).toStdString(), run, *options, earlier, fix);
}

void SetTileOptionsHook(std::function<std::optional<picture::TTileOptions>()> hook) {
  // Moving in an empty function brings the dialog back.
  Hook() = std::move(hook);
}

}  // namespace goniogrid::ui
