// The window "Сетка": the picture of the run that completed last, fitted to
// the window, following each new run; its context menu (also on Shift+F10)
// saves the sheet, prints it and writes the files for CAD and GIS, lays the
// run before it over the picture when it has the same board ("Наложить
// предыдущую сетку"; the sheets, the pages and the DXF then carry both
// families) and opens the window "Засечка", whose fix the picture shows; Esc
// closes it.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>

#include "road/build_command.h"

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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TPictureWindow(TLastRun& last, QWidget* owner);
  // Takes the run that completed last and draws it.
  void Follow();
  // Moves a window of the picture's (the fix's) beside it on the screen.
  void PlaceBeside(QWidget& other) const;

  TLastRun& last_;
  std::shared_ptr<const road::TRunRecord> run_;
  std::shared_ptr<const road::TRunRecord> previous_;
  bool overlay_ = false;
  QPointer<TFixWindow> fix_;
};

}  // namespace goniogrid::ui
