#include "ui/picture_window.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>

#include "picture/grid_picture.h"
#include "ui/application.h"
#include "ui/gis_menu.h"
#include "ui/last_run.h"
#include "ui/qtext.h"
#include "ui/save_actions.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

QPointer<TPictureWindow>& OpenWindow() {
  static QPointer<TPictureWindow> window;
  return window;
}

}  // namespace

TPictureWindow* TPictureWindow::Open(TLastRun& last, QWidget* owner) {
  QPointer<TPictureWindow>& window = OpenWindow();
  if (!window) {
    window = new TPictureWindow(last, owner);
    window->show();
  } else {
    window->showNormal();
  }
  window->raise();
  window->activateWindow();
  return window;
}

TPictureWindow* TPictureWindow::Current() {
  return OpenWindow();
}

TPictureWindow::TPictureWindow(TLastRun& last, QWidget* owner)
    : QWidget(owner, Qt::Window), last_(last) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("PictureWindow"));
  setWindowTitle(Q(texts::kPictureTitle));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setMinimumSize(160, 160);
  resize(560, 600);
  connect(&last_, &TLastRun::Changed, this, &TPictureWindow::Follow);
  Follow();
}

void TPictureWindow::Follow() {
  run_ = last_.Get();
  update();
}

void TPictureWindow::paintEvent(QPaintEvent*) {
  if (!run_) return;
  QPainter painter(this);
  picture::PaintGridPicture(
      painter, *run_, picture::ScreenLayout(plot::MapFrame(*run_), QSizeF(size()), font(), this));
}

void TPictureWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const std::shared_ptr<const road::TRunRecord> run = run_;
  const auto add = [&](std::u16string_view text, TSaveKind kind) {
    QAction* action = menu.addAction(Q(text));
    action->setEnabled(run != nullptr);
    connect(action, &QAction::triggered, this,
            [this, run, kind] { CallHandler([&] { SaveRunAs(this, *run, kind); }); });
  };
  add(texts::kSavePdf, TSaveKind::Pdf);
  add(texts::kSaveSvg, TSaveKind::Svg);
  AddGisExportMenu(&menu, this, run);
  menu.exec(event->globalPos());
}

}  // namespace goniogrid::ui
