// The window "Сетка": the picture of the run that completed last, fitted to
// the window, following each new run; its context menu (also on Shift+F10)
// saves the sheet, prints it and writes the files for CAD and GIS, lays the
// run before it over the picture when it has the same board ("Наложить
// предыдущую сетку"; the sheets, the pages and the DXF then carry both
// families) and opens the window "Засечка", whose fix the picture shows; Esc
// closes it.
//
// The picture zooms: the wheel (with Ctrl or without) about the point under
// the cursor, "+" and "−" by a quarter about the cursor where it is over the
// picture, else about the middle; dragging with the left button (a hand
// cursor) or the arrow keys move it; "0" or Ctrl+0 ("По размеру окна")
// fits it again. Zoomed, its texts are placed afresh for the larger picture,
// so that angles with no room when fitted find some, the curves' angles in
// the window's part of it (placed again when it has moved); the window then
// draws only what is in view.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>

#include "picture/grid_picture.h"
#include "picture/labels.h"
#include "road/build_command.h"
#include "survey/fix_given.h"

namespace goniogrid::ui {

class TFixWindow;
class TLastRun;

// Where a window opens in `area` (a screen's available geometry), as the
// rectangle of its frame: its inner size is `wanted`, cut to the room that
// the frame leaves in the area but no less than `minimum`; the frame is
// centred on `centre` and then moved by as little as it takes to lie whole in
// the area (its top-left corner in the area when even the minimum is larger).
QRect OpeningFrame(QSize wanted, QSize minimum, const QRect& area, const QMargins& frame,
                   QPoint centre);

class TPictureWindow : public QWidget {
  Q_OBJECT

 public:
  // Opens the one picture window, non-modal, owned by `owner`, or brings the
  // open one forward. It opens at 560 × 600, or smaller to fit the available
  // area of the owner's screen, centred over the owner and whole on that
  // screen.
  static TPictureWindow* Open(TLastRun& last, QWidget* owner);
  // The open picture window, null when there is none.
  static TPictureWindow* Current();

  // The run shown.
  const road::TRunRecord* Run() const { return run_.get(); }
  // The earlier run shown beside it, null when none is.
  const road::TRunRecord* Earlier() const;
  // The fix of the "Засечка" window as the picture draws it, for the sheets
  // and files saved from any menu; null while that window has no marks.
  std::shared_ptr<const survey::TFixShown> ShownFix() const;
  // Whether the run before the last one has the same board, so that it can
  // be laid over ("Наложить предыдущую сетку" enabled).
  bool CanOverlay() const;
  // "Наложить предыдущую сетку": checked or not.
  void SetOverlay(bool on);
  bool Overlay() const { return overlay_; }
  // Opens the window "Засечка", or brings the open one forward.
  TFixWindow* OpenFix();
  // The open window "Засечка", null when there is none.
  TFixWindow* FixWindow() const;

  // How many times as large as fitted the picture is (1: fitted), and the
  // most it may be.
  qreal Zoom() const;
  qreal MostZoom() const;
  // Zooms by `factor` about `at`, a point of the window, which keeps the
  // map point under it; within 1 (fitted) and MostZoom.
  void ZoomBy(qreal factor, QPointF at);
  // Moves the picture by `by` window units, as far as it goes: the
  // window's middle stays on the picture.
  void MoveBy(QPointF by);
  // "По размеру окна": fitted again.
  void FitToWindow();
  // The map point (centimetres east and north of the board's south-west
  // corner) under a point of the window, and the other way round.
  plot::TMapPoint MapAt(QPointF at) const;
  QPointF WindowPoint(const plot::TMapPoint& p) const;
  // The layout of the picture as shown, on a page of its own (the window
  // shows the part of it from Origin()), and everything placed on it.
  const picture::TPictureLayout& Layout() const;
  const picture::TPicturePlan& Plan() const;
  QPointF Origin() const { return origin_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 public:
  // The fix window goes first, while this is still a picture window: its
  // "destroyed" would otherwise reach Relayout from QWidget's destructor.
  ~TPictureWindow() override;

 private:
  TPictureWindow(TLastRun& last, QWidget* owner);
  // Takes the run that completed last and draws it.
  void Follow();
  // Moves a window of the picture's (the fix's) beside it on the screen.
  void PlaceBeside(QWidget& other) const;
  // What the picture shows over its run: the earlier family, the fix.
  picture::TPictureOverlay Shown() const;
  // The layout and the plan made again when next needed, for what the
  // picture shows now; `keep_middle` keeps the map point in the window's
  // middle where it is (a zoomed picture whose window or texts change).
  void Relayout(bool keep_middle = true);
  // Where the picture's page is moved to keep the window's middle on it;
  // at the origin when fitted.
  QPointF Clamped(QPointF origin) const;
  // "+", "−": about the cursor where it is over the picture, else the middle.
  void ZoomByKey(qreal factor);
  void SetCursorShape();

  TLastRun& last_;
  std::shared_ptr<const road::TRunRecord> run_;
  std::shared_ptr<const road::TRunRecord> previous_;
  bool overlay_ = false;
  QPointer<TFixWindow> fix_;
  // The zoom asked for, and the page point at the window's top left.
  qreal zoom_ = 1;
  QPointF origin_;
  // The layout for the window's size and zoom, and its plan; made when
  // needed (the plan at the next paint, so that a burst of wheel steps costs
  // one).
  mutable std::optional<picture::TPictureLayout> layout_;
  mutable std::optional<picture::TPicturePlan> plan_;
  mutable QPointF planned_at_;  // the origin the plan was made for
  std::optional<QPoint> drag_;
};

}  // namespace goniogrid::ui
