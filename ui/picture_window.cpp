#include "ui/picture_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "picture/grid_picture.h"
#include "picture/overlay.h"
#include "plot/families.h"
#include "ui/application.h"
#include "ui/control_access.h"
#include "ui/fix_window.h"
#include "ui/gis_menu.h"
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
  previous_ = last_.Previous();
  if (fix_) fix_->SetRun(run_);
  update();
}

bool TPictureWindow::CanOverlay() const {
  return run_ && previous_ && plot::SameBoard(*run_, *previous_);
}

const road::TRunRecord* TPictureWindow::Earlier() const {
  return overlay_ && CanOverlay() ? previous_.get() : nullptr;
}

void TPictureWindow::SetOverlay(bool on) {
  overlay_ = on;
  update();
}

void TPictureWindow::PlaceBeside(QWidget& other) const {
  // Right of the picture where the screen has room, else left of it, else
  // at the screen's right edge: never over the middle of the picture, where
  // the fix's point usually is.
  const QRect picture = frameGeometry();
  const QScreen* shown = screen();
  const QRect room = shown != nullptr ? shown->availableGeometry() : QRect();
  const QSize size = other.size().expandedTo(other.minimumSizeHint());
  constexpr int kGap = 8;
  QPoint at(picture.right() + 1 + kGap, picture.top());
  if (room.isValid()) {
    if (at.x() + size.width() > room.right() + 1) {
      const int left = picture.left() - kGap - size.width();
      at.setX(left >= room.left() ? left : room.right() + 1 - size.width());
    }
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
  }
  other.move(at);
}

TFixWindow* TPictureWindow::FixWindow() const {
  return fix_;
}

TFixWindow* TPictureWindow::OpenFix() {
  if (!fix_) {
    // C starts as the third mark of two families that make a chain A–B, B–C.
    std::optional<plot::TGroundPoint> third;
    if (const road::TRunRecord* earlier = Earlier()) {
      for (const picture::TLegendEntry& entry : picture::LegendEntries(*run_, *earlier)) {
        const TGridGeometry& g = entry.Run->Geometry;
        if (entry.Left == u'C') third = plot::TGroundPoint{g.Xa, g.Ya};
        if (entry.Right == u'C') third = plot::TGroundPoint{g.Xb, g.Yb};
      }
    }
    fix_ = new TFixWindow(this, run_, third);
    connect(fix_, &TFixWindow::Changed, this, qOverload<>(&TPictureWindow::update));
    connect(fix_, &QObject::destroyed, this, qOverload<>(&TPictureWindow::update));
    PlaceBeside(*fix_);
    fix_->show();
  } else {
    fix_->showNormal();
  }
  fix_->raise();
  fix_->activateWindow();
  return fix_;
}

void TPictureWindow::paintEvent(QPaintEvent*) {
  if (!run_) return;
  QPainter painter(this);
  picture::TPictureOverlay overlay;
  overlay.Earlier = Earlier();
  if (fix_) {
    overlay.FixMarks = fix_->Marks();
    overlay.Fix = fix_->Fix();
  }
  picture::PaintGridPicture(
      painter, *run_, picture::OverlayScreenLayout(*run_, overlay, QSizeF(size()), font(), this),
      overlay);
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
  // The sheet as the window shows it, with the earlier family when it is on.
  const std::shared_ptr<const road::TRunRecord> earlier = Earlier() ? previous_ : nullptr;
  // And the fix of the "Засечка" window, as the picture draws it.
  std::shared_ptr<const survey::TFixShown> shown_fix;
  if (fix_ && fix_->Marks()) {
    shown_fix = std::make_shared<const survey::TFixShown>(survey::TFixShown{
        *fix_->Marks(), fix_->Fix() ? std::optional(*fix_->Fix()) : std::nullopt});
  }
  const auto add = [&](std::u16string_view text, TSaveKind kind) {
    QAction* action = menu.addAction(Q(text));
    action->setEnabled(run != nullptr);
    connect(action, &QAction::triggered, this, [this, run, earlier, shown_fix, kind] {
      CallHandler([&] { SaveRunAs(this, *run, kind, earlier.get(), shown_fix.get()); });
    });
  };
  add(texts::kSavePdf, TSaveKind::Pdf);
  add(texts::kSaveSvg, TSaveKind::Svg);
  AddPaperActions(&menu, this, run, earlier, shown_fix);
  AddGisExportMenu(&menu, this, run, earlier, shown_fix);
  menu.addSeparator();
  QAction* overlay = menu.addAction(Q(texts::kOverlayPrevious));
  overlay->setCheckable(true);
  overlay->setChecked(overlay_);
  overlay->setEnabled(CanOverlay());
  connect(overlay, &QAction::toggled, this, [this](bool on) { SetOverlay(on); });
  QAction* fix = menu.addAction(Q(texts::kFixMenu));
  fix->setEnabled(run != nullptr);
  connect(fix, &QAction::triggered, this, [this] { CallHandler([this] { OpenFix(); }); });
  menu.exec(event->globalPos());
}

}  // namespace goniogrid::ui
