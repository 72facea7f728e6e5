#include "ui/picture_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "picture/grid_picture.h"
#include "ui/application.h"
#include "ui/control_access.h"
#include "ui/last_run.h"
#include "ui/print_actions.h"
#include "ui/qtext.h"
#include "ui/save_actions.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

// The size the window opens with, on a screen with room for it.
constexpr QSize kOpenSize(560, 600);

QPointer<TPictureWindow>& OpenWindow() {
  static QPointer<TPictureWindow> window;
  return window;
}

// The frame the window system draws around a window, as it drew it around
// `shown`; none before that window is shown.
QMargins FrameOf(const QWidget& shown) {
  const QRect frame = shown.frameGeometry();
  const QRect inner = shown.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// The rectangle `rect` moved by as little as it takes to lie in `area` (its
// top-left corner in the area when it is larger).
QRect MovedInto(QRect rect, const QRect& area) {
  rect.moveRight(std::min(rect.right(), area.right()));
  rect.moveBottom(std::min(rect.bottom(), area.bottom()));
  rect.moveLeft(std::max(rect.left(), area.left()));
  rect.moveTop(std::max(rect.top(), area.top()));
  return rect;
}

}  // namespace

QRect OpeningFrame(QSize wanted, QSize minimum, const QRect& area, const QMargins& frame,
                   QPoint centre) {
  const QSize inner = wanted.boundedTo(area.marginsRemoved(frame).size()).expandedTo(minimum);
  QRect outer(QPoint(0, 0), inner.grownBy(frame));
  outer.moveCenter(centre);
  return MovedInto(outer, area);
}

TPictureWindow* TPictureWindow::Open(TLastRun& last, QWidget* owner) {
  QPointer<TPictureWindow>& window = OpenWindow();
  if (!window) {
    window = new TPictureWindow(last, owner);
    // Whole on the screen of the owner, centred over it, with a frame as the
    // owner's.
    const QWidget* reference = owner != nullptr ? owner->window() : nullptr;
    const QScreen* screen = reference != nullptr ? reference->screen() : window->screen();
    const QRect area = screen->availableGeometry();
    const QMargins frame = reference != nullptr ? FrameOf(*reference) : QMargins();
    const QRect outer =
        OpeningFrame(kOpenSize, window->minimumSize(), area, frame,
                     reference != nullptr ? reference->frameGeometry().center() : area.center());
    window->resize(outer.marginsRemoved(frame).size());
    window->move(outer.topLeft());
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
  resize(kOpenSize);
  AddShiftF10Menu(this, Qt::WindowShortcut);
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

void TPictureWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(event);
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
  AddPaperActions(&menu, this, run);
  menu.exec(event->globalPos());
}

}  // namespace goniogrid::ui
