#include "ui/grid_menus.h"

#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>
#include <memory>

#include "ui/application.h"
#include "ui/gis_menu.h"
#include "ui/last_run.h"
#include "ui/line_list.h"
#include "ui/picture_window.h"
#include "ui/print_actions.h"
#include "ui/qtext.h"
#include "ui/save_actions.h"
#include "ui/table_copy.h"
#include "ui/texts.h"

namespace goniogrid::ui {

TGridMenus::TGridMenus(QWidget* window, QWidget* panel, TLineList* list1, TLineList* list2,
                       TLastRun* last)
    : QObject(window), window_(window), list1_(list1), list2_(list2), last_(last) {
  panel->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(panel, &QWidget::customContextMenuRequested, this,
          [this, panel](const QPoint& pos) { OpenMenu(PanelMenu(), panel, pos); });
  for (TLineList* list : {list1, list2}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport.
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& pos) { OpenMenu(ListMenu(), list->viewport(), pos); });
    // Shift+F10 as well as the Menu key, at the selected row.
    auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), list, nullptr, nullptr,
                                   Qt::WidgetShortcut);
    connect(menu_key, &QShortcut::activated, this,
            [this, list] { OpenMenu(ListMenu(), list->viewport(), list->KeyboardMenuPoint()); });
    auto* copy = new QShortcut(QKeySequence::Copy, list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this,
            [this, list] { CallHandler([&] { CopySelected(list); }); });
  }
}

void TGridMenus::OpenMenu(QMenu* menu, QWidget* widget, const QPoint& pos) {
  // cppcheck-suppress unreadVariable ; owns the menu until the function returns
  std::unique_ptr<QMenu> owned(menu);
  menu->exec(widget->mapToGlobal(pos));
}

void TGridMenus::AddShowPicture(QMenu* menu) {
  QAction* show = menu->addAction(Q(texts::kShowPicture));
  show->setEnabled(last_->Get() != nullptr);
  connect(show, &QAction::triggered, this, [this] { CallHandler([this] { ShowPicture(); }); });
}

QMenu* TGridMenus::PanelMenu() {
  auto* menu = new QMenu(window_);
  AddShowPicture(menu);
  return menu;
}

QMenu* TGridMenus::ListMenu() {
  auto* menu = new QMenu(window_);
  AddShowPicture(menu);
  menu->addSeparator();
  QAction* copy = menu->addAction(Q(texts::kCopyAll));
  copy->setEnabled(list1_->Count() > 0 || list2_->Count() > 0);
  connect(copy, &QAction::triggered, this, [this] { CallHandler([this] { CopyAll(); }); });
  menu->addSeparator();
  const std::shared_ptr<const road::TRunRecord> run = last_->Get();
  const std::pair<std::u16string_view, TSaveKind> saves[] = {
      {texts::kSaveTable, TSaveKind::Table},
      {texts::kSavePdf, TSaveKind::Pdf},
      {texts::kSaveSvg, TSaveKind::Svg},
  };
  for (const auto& [text, kind] : saves) {
    QAction* save = menu->addAction(Q(text));
    save->setEnabled(run != nullptr);
    connect(save, &QAction::triggered, this,
            [this, run, kind = kind] { CallHandler([&] { SaveRunAs(window_, *run, kind); }); });
  }
  AddPaperActions(menu, window_, run);
  AddGisExportMenu(menu, window_, run);
  return menu;
}

void TGridMenus::ShowPicture() {
  if (last_->Get()) TPictureWindow::Open(*last_, window_);
}

void TGridMenus::CopyAll() {
  CopyText(AllPairsText(*list1_, *list2_));
}

void TGridMenus::CopySelected(const TLineList* list) {
  const QString text = PairText(*list1_, *list2_, list->CurrentRow());
  if (!text.isEmpty()) CopyText(text);
}

}  // namespace goniogrid::ui
