#include "ui/picture_window.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "picture/grid_picture.h"
#include "picture/labels.h"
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

// A step of the wheel (120 eighths of a degree) or of "+" zooms by a quarter.
constexpr qreal kZoomStep = 1.25;
// An arrow key moves the picture by this many window units.
constexpr qreal kArrowStep = 40;
// What is drawn reaches this far past the window's edges, so that a stroke
// or a text cut at them is drawn whole up to them.
constexpr qreal kDrawnBeyond = 4;

plot::TMapPoint MapOf(const picture::TPictureLayout& layout, QPointF p) {
  const qreal k = layout.UnitsPerCm;
  return {(p.x() - layout.SouthWest.x()) / k, (layout.SouthWest.y() - p.y()) / k};
}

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
  setFocusPolicy(Qt::StrongFocus);
  resize(kOpenSize);
  AddShiftF10Menu(this, Qt::WindowShortcut);
  connect(&last_, &TLastRun::Changed, this, &TPictureWindow::Follow);
  Follow();
}

void TPictureWindow::Follow() {
  const std::shared_ptr<const road::TRunRecord> before = run_;
  run_ = last_.Get();
  previous_ = last_.Previous();
  if (fix_) fix_->SetRun(run_);
  // A new board is fitted; the same board keeps its zoom and its middle.
  const bool same = before && run_ && plot::SameBoard(*before, *run_);
  if (!same) zoom_ = 1;
  Relayout(same);
}

picture::TPictureOverlay TPictureWindow::Shown() const {
  picture::TPictureOverlay overlay;
  overlay.Earlier = Earlier();
  if (fix_) {
    overlay.FixMarks = fix_->Marks();
    overlay.Fix = fix_->Fix();
  }
  return overlay;
}

const picture::TPictureLayout& TPictureWindow::Layout() const {
  if (!layout_) {
    layout_ =
        run_ ? picture::OverlayScreenLayout(*run_, Shown(), QSizeF(size()), font(), this, zoom_)
             : picture::TPictureLayout();
  }
  return *layout_;
}

const picture::TPicturePlan& TPictureWindow::Plan() const {
  // Zoomed, the angles are placed in the window's part of the picture, again
  // once it has moved (not while it is dragged: its texts move with it).
  if (plan_ && planned_at_ != origin_ && !drag_ && Layout().Zoom > 1) plan_.reset();
  if (!plan_) {
    const QRectF view = Layout().Zoom > 1 ? QRectF(origin_, QSizeF(size())) : QRectF();
    plan_ =
        run_ ? picture::PlanPicture(*run_, Layout(), this, Shown(), view) : picture::TPicturePlan();
    planned_at_ = origin_;
  }
  return *plan_;
}

void TPictureWindow::Relayout(bool keep_middle) {
  const QPointF middle = QRectF(rect()).center();
  std::optional<plot::TMapPoint> kept;
  if (keep_middle && layout_ && layout_->Zoom > 1) kept = MapOf(*layout_, origin_ + middle);
  layout_.reset();
  plan_.reset();
  origin_ = Clamped(kept && run_ ? Layout().ToDevice(*kept) - middle : origin_);
  SetCursorShape();
  update();
}

QPointF TPictureWindow::Clamped(QPointF origin) const {
  if (!run_ || !(Layout().Zoom > 1)) return {0, 0};
  const QRectF page = Layout().Page;
  const QPointF half = QRectF(rect()).center();
  const auto within = [](qreal v, qreal lo, qreal hi) {
    return std::clamp(v, lo, std::max(lo, hi));
  };
  return {within(origin.x(), page.left() - half.x(), page.right() - half.x()),
          within(origin.y(), page.top() - half.y(), page.bottom() - half.y())};
}

qreal TPictureWindow::Zoom() const {
  return run_ ? Layout().Zoom : 1;
}

qreal TPictureWindow::MostZoom() const {
  return run_ ? Layout().MostZoom : 1;
}

plot::TMapPoint TPictureWindow::MapAt(QPointF at) const {
  return MapOf(Layout(), origin_ + at);
}

QPointF TPictureWindow::WindowPoint(const plot::TMapPoint& p) const {
  return Layout().ToDevice(p) - origin_;
}

void TPictureWindow::ZoomBy(qreal factor, QPointF at) {
  if (!run_ || !(factor > 0)) return;
  const plot::TMapPoint under = MapAt(at);
  const qreal zoom = std::clamp(Zoom() * factor, qreal(1), MostZoom());
  if (zoom == Zoom()) return;
  zoom_ = zoom;
  layout_.reset();
  plan_.reset();
  origin_ = Clamped(Layout().ToDevice(under) - at);
  SetCursorShape();
  update();
}

void TPictureWindow::MoveBy(QPointF by) {
  const QPointF moved = Clamped(origin_ - by);
  if (moved == origin_) return;
  origin_ = moved;
  update();
}

void TPictureWindow::FitToWindow() {
  zoom_ = 1;
  Relayout(false);
}

void TPictureWindow::ZoomByKey(qreal factor) {
  const QPoint cursor = mapFromGlobal(QCursor::pos());
  ZoomBy(factor, rect().contains(cursor) ? QPointF(cursor) : QRectF(rect()).center());
}

void TPictureWindow::SetCursorShape() {
  if (drag_) {
    setCursor(Qt::ClosedHandCursor);
  } else if (run_ && Zoom() > 1) {
    setCursor(Qt::OpenHandCursor);
  } else {
    unsetCursor();
  }
}

bool TPictureWindow::CanOverlay() const {
  return run_ && previous_ && plot::SameBoard(*run_, *previous_);
}

const road::TRunRecord* TPictureWindow::Earlier() const {
  return overlay_ && CanOverlay() ? previous_.get() : nullptr;
}

void TPictureWindow::SetOverlay(bool on) {
  overlay_ = on;
  Relayout();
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

TPictureWindow::~TPictureWindow() {
  delete fix_.data();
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
    connect(fix_, &TFixWindow::Changed, this, [this] { Relayout(); });
    // Queued: "destroyed" comes while the fix window is half destroyed,
    // when fix_ may not yet read null.
    connect(fix_, &QObject::destroyed, this, [this] { Relayout(); }, Qt::QueuedConnection);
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
  // The page's part in the window: the picture from the origin, and of it
  // only what is in view.
  painter.translate(-origin_);
  const QRectF visible = QRectF(origin_, QSizeF(size()))
                             .adjusted(-kDrawnBeyond, -kDrawnBeyond, kDrawnBeyond, kDrawnBeyond);
  picture::PaintPlannedPicture(painter, *run_, Layout(), Plan(), visible,
                               picture::TCurveCut::ToVisible);
}

void TPictureWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
  if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
    event->accept();
    close();
    return;
  }
  std::function<void()> action;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (plain || modifiers == Qt::ControlModifier) action = [this] { ZoomByKey(kZoomStep); };
      break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      if (plain || modifiers == Qt::ControlModifier) action = [this] { ZoomByKey(1 / kZoomStep); };
      break;
    case Qt::Key_0:
      if (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)
        action = [this] { FitToWindow(); };
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (modifiers == Qt::NoModifier) {
        const int key = event->key();
        const QPointF by(key == Qt::Key_Left    ? kArrowStep
                         : key == Qt::Key_Right ? -kArrowStep
                                                : 0,
                         key == Qt::Key_Up     ? kArrowStep
                         : key == Qt::Key_Down ? -kArrowStep
                                               : 0);
        action = [this, by] { MoveBy(by); };
      }
      break;
    default:
      break;
  }
  if (action) {
    event->accept();
    CallHandler(action);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TPictureWindow::wheelEvent(QWheelEvent* event) {
  // The wheel zooms with Ctrl and without; a touchpad's small steps add up
  // to a wheel's (its sideways strokes zoom nothing).
  const int delta = event->angleDelta().y();
  if (delta == 0) {
    event->ignore();
    return;
  }
  event->accept();
  const QPointF at = event->position();
  CallHandler([this, delta, at] { ZoomBy(std::pow(kZoomStep, delta / 120.0), at); });
}

void TPictureWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  drag_ = event->position().toPoint();
  SetCursorShape();
}

void TPictureWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_ || !(event->buttons() & Qt::LeftButton)) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  event->accept();
  const QPoint now = event->position().toPoint();
  const QPointF by = QPointF(now - *drag_);
  drag_ = now;
  CallHandler([this, by] { MoveBy(by); });
}

void TPictureWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !drag_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  drag_.reset();
  SetCursorShape();
  update();
}

void TPictureWindow::resizeEvent(QResizeEvent* event) {
  // Fitted the picture fits the new size; zoomed it keeps its zoom and the
  // map point in the window's middle (as the old size had it).
  if (layout_ && layout_->Zoom > 1) {
    const plot::TMapPoint middle =
        MapOf(*layout_, origin_ + QRectF(QPointF(0, 0), QSizeF(event->oldSize())).center());
    layout_.reset();
    plan_.reset();
    origin_ = run_ ? Clamped(Layout().ToDevice(middle) - QRectF(rect()).center()) : QPointF();
  } else {
    Relayout(false);
  }
  QWidget::resizeEvent(event);
}

void TPictureWindow::changeEvent(QEvent* event) {
  // Texts measured afresh in a new font or on a screen of another resolution.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ScreenChangeInternal)
    Relayout();
  QWidget::changeEvent(event);
}

std::shared_ptr<const survey::TFixShown> TPictureWindow::ShownFix() const {
  if (!fix_ || !fix_->Marks()) return nullptr;
  return std::make_shared<const survey::TFixShown>(survey::TFixShown{
      *fix_->Marks(), fix_->Fix() ? std::optional(*fix_->Fix()) : std::nullopt});
}

void TPictureWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const std::shared_ptr<const road::TRunRecord> run = run_;
  // The sheet as the window shows it, with the earlier family when it is on.
  const std::shared_ptr<const road::TRunRecord> earlier = Earlier() ? previous_ : nullptr;
  // And the fix of the "Засечка" window, as the picture draws it.
  const std::shared_ptr<const survey::TFixShown> shown_fix = ShownFix();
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
  menu.addSeparator();
  // About the point the menu was opened at (the middle from the keyboard).
  const QPointF at =
      event->reason() == QContextMenuEvent::Mouse ? QPointF(event->pos()) : QRectF(rect()).center();
  const auto zoom = [&](std::u16string_view text, const QKeySequence& keys, bool enabled,
                        const std::function<void()>& act) {
    QAction* action = menu.addAction(Q(text));
    action->setShortcut(keys);
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(run != nullptr && enabled);
    connect(action, &QAction::triggered, this, [act] { CallHandler(act); });
  };
  zoom(texts::kZoomIn, QKeySequence(Qt::Key_Plus), Zoom() < MostZoom(),
       [this, at] { ZoomBy(kZoomStep, at); });
  zoom(texts::kZoomOut, QKeySequence(Qt::Key_Minus), Zoom() > 1,
       [this, at] { ZoomBy(1 / kZoomStep, at); });
  zoom(texts::kZoomFit, QKeySequence(Qt::Key_0), Zoom() > 1, [this] { FitToWindow(); });
  menu.exec(event->globalPos());
}

}  // namespace goniogrid::ui
