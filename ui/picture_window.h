// The window "Сетка": the picture of the run that completed last, fitted to
// the window, following each new run; its context menu (also on Shift+F10)
// saves the sheet and prints it; Esc closes it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>

#include "road/build_command.h"

namespace goniogrid::ui {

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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TPictureWindow(TLastRun& last, QWidget* owner);
  // Takes the run that completed last and draws it.
  void Follow();

  TLastRun& last_;
  std::shared_ptr<const road::TRunRecord> run_;
};

}  // namespace goniogrid::ui
