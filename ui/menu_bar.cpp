#include "ui/menu_bar.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "plot/families.h"
#include "ui/application.h"
#include "ui/board_actions.h"
#include "ui/gis_menu.h"
#include "ui/grid_menus.h"
#include "ui/help.h"
#include "ui/last_run.h"
#include "ui/main.h"
#include "ui/picture_window.h"
#include "ui/print_actions.h"
#include "ui/qtext.h"
#include "ui/save_actions.h"
#include "ui/settings.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

struct TUnderlined {
  std::u16string_view Plain;
  const char16_t* Shown;
  QKeySequence::StandardKey Key;
};

// The entries the menu bar shares with the context menus.
const TUnderlined kUnderlined[] = {
    {texts::kShowPicture, u"&Показать сетку…", QKeySequence::UnknownKey},
    {texts::kFixMenu, u"&Засечка…", QKeySequence::UnknownKey},
    {texts::kOverlayPrevious, u"&Наложить предыдущую сетку", QKeySequence::UnknownKey},
    {texts::kSavePdf, u"Сохранить как P&DF…", QKeySequence::UnknownKey},
    {texts::kSaveSvg, u"Сохранить как &SVG…", QKeySequence::UnknownKey},
    {texts::kSaveTiledPdf, u"Сохранить PDF по &листам…", QKeySequence::UnknownKey},
    {texts::kPrint, u"П&ечать…", QKeySequence::Print},
    {texts::kGisExport, u"&Экспорт для САПР/ГИС", QKeySequence::UnknownKey},
    {texts::kExportDxf, u"&DXF…", QKeySequence::UnknownKey},
    {texts::kExportGeoJson, u"&GeoJSON…", QKeySequence::UnknownKey},
    {texts::kExportKml, u"&KML…", QKeySequence::UnknownKey},
};

QAction* AddAction(QMenu* menu, std::u16string_view text, QKeySequence::StandardKey key) {
  QAction* action = menu->addAction(Q(text));
  if (key != QKeySequence::UnknownKey) action->setShortcut(QKeySequence(key));
  return action;
}

}  // namespace

void UnderlineEntries(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    for (const TUnderlined& entry : kUnderlined) {
      if (action->text() != Q(entry.Plain)) continue;
      action->setText(QString::fromUtf16(entry.Shown));
      if (entry.Key != QKeySequence::UnknownKey) action->setShortcut(QKeySequence(entry.Key));
    }
    if (action->menu() != nullptr) UnderlineEntries(action->menu());
  }
}

TMenuBar::TMenuBar(TForm1& form) : QObject(&form), form_(form) {
  QMenuBar* bar = form.menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));

  file_ = bar->addMenu(Q(texts::kFileMenu));
  file_->setObjectName(QStringLiteral("FileMenu"));
  TBoardFiles* boards = form.BoardFiles();
  connect(AddAction(file_, texts::kOpenBoard, QKeySequence::Open), &QAction::triggered, this,
          [boards] { CallHandler([boards] { boards->OpenAsked(); }); });
  connect(AddAction(file_, texts::kSaveBoard, QKeySequence::Save), &QAction::triggered, this,
          [boards] { CallHandler([boards] { boards->SaveAsked(); }); });
  recent_ = file_->addMenu(Q(texts::kRecentBoards));
  recent_->setObjectName(QStringLiteral("RecentMenu"));
  connect(file_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  connect(boards, &TBoardFiles::RecentChanged, this, [this] { FillRecentMenu(); });
  file_->addSeparator();
  QAction* quit = AddAction(file_, texts::kQuit, QKeySequence::UnknownKey);
  // Not every platform's standard keys have one for quitting.
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, &form, &QWidget::close);

  grid_ = bar->addMenu(Q(texts::kGridMenu));
  grid_->setObjectName(QStringLiteral("GridMenu"));
  // Each entry holds the run it acts on: made again for each new run, and
  // as the menu opens (the overlay may have been turned in the picture).
  connect(form.LastRun(), &TLastRun::Changed, this, [this] { FillGridMenu(); });
  connect(grid_, &QMenu::aboutToShow, this, [this] { FillGridMenu(); });

  help_ = bar->addMenu(Q(texts::kHelpMenu));
  help_->setObjectName(QStringLiteral("HelpMenu"));
  connect(AddAction(help_, texts::kUserGuide, QKeySequence::HelpContents), &QAction::triggered,
          this, [this] { CallHandler([this] { ShowUserGuide(&form_); }); });
  connect(AddAction(help_, texts::kAbout, QKeySequence::UnknownKey), &QAction::triggered, this,
          [this] { CallHandler([this] { ShowAboutBox(&form_); }); });

  FillGridMenu();
  FillRecentMenu();
}

void TMenuBar::FillGridMenu() {
  grid_->clear();
  for (QMenu* submenu : grid_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete submenu;
  TLastRun& last = *form_.LastRun();
  const std::shared_ptr<const road::TRunRecord> run = last.Get();
  const std::shared_ptr<const road::TRunRecord> previous = last.Previous();
  const TPictureWindow* picture = TPictureWindow::Current();
  // The sheets as the picture shows them: with the earlier family when it is laid over.
  const std::shared_ptr<const road::TRunRecord> earlier =
      picture != nullptr && picture->Earlier() != nullptr ? previous : nullptr;
  // And the fix as the picture draws it, as the picture's own menu saves it.
  const std::shared_ptr<const survey::TFixShown> shown_fix =
      picture != nullptr ? picture->ShownFix() : nullptr;
  QWidget* parent = &form_;

  QAction* show = grid_->addAction(Q(texts::kShowPicture));
  show->setEnabled(run != nullptr);
  connect(show, &QAction::triggered, this,
          [this] { CallHandler([this] { form_.GridMenus()->ShowPicture(); }); });
  QAction* fix = grid_->addAction(Q(texts::kFixMenu));
  fix->setEnabled(run != nullptr);
  connect(fix, &QAction::triggered, this, [this] {
    CallHandler([this] { TPictureWindow::Open(*form_.LastRun(), &form_)->OpenFix(); });
  });
  QAction* overlay = grid_->addAction(Q(texts::kOverlayPrevious));
  overlay->setCheckable(true);
  overlay->setChecked(picture != nullptr && picture->Overlay());
  overlay->setEnabled(run && previous && plot::SameBoard(*run, *previous));
  connect(overlay, &QAction::toggled, this, [this](bool on) {
    CallHandler([this, on] { TPictureWindow::Open(*form_.LastRun(), &form_)->SetOverlay(on); });
    // The sheets now carry the earlier family, or no longer: made again
    // once this entry's signal is over.
    QMetaObject::invokeMethod(this, [this] { FillGridMenu(); }, Qt::QueuedConnection);
  });
  grid_->addSeparator();
  const std::pair<std::u16string_view, TSaveKind> saves[] = {
      {texts::kSavePdf, TSaveKind::Pdf},
      {texts::kSaveSvg, TSaveKind::Svg},
      {texts::kSaveCsv, TSaveKind::Table},
  };
  for (const auto& [text, kind] : saves) {
    QAction* save = grid_->addAction(Q(text));
    save->setEnabled(run != nullptr);
    connect(save, &QAction::triggered, this, [parent, run, earlier, shown_fix, kind = kind] {
      CallHandler([&] { SaveRunAs(parent, *run, kind, earlier.get(), shown_fix.get()); });
    });
  }
  grid_->addSeparator();
  AddPaperActions(grid_, parent, run, earlier, shown_fix);
  AddGisExportMenu(grid_, parent, run, earlier, shown_fix);
  UnderlineEntries(grid_);
}

void TMenuBar::FillRecentMenu() {
  recent_->clear();
  const QStringList boards = RecentBoards();
  for (qsizetype i = 0; i < boards.size(); ++i) {
    const QString path = boards[i];
    QString text = path;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
    action->setData(path);
    connect(action, &QAction::triggered, this,
            [this, path] { CallHandler([this, path] { form_.BoardFiles()->Open(path); }); });
  }
  recent_->menuAction()->setEnabled(!boards.isEmpty());
}

}  // namespace goniogrid::ui
