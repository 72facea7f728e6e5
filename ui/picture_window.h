// The window "Сетка": the picture of the run that completed last, fitted to
// the window, following each new run; its context menu saves the sheet and
// the files for CAD and GIS.
#pragma once

#include <QWidget>
#include <memory>

#include "road/build_command.h"

namespace goniogrid::ui {

class TLastRun;

class TPictureWindow : public QWidget {
  Q_OBJECT

 public:
  // Opens the one picture window, non-modal, owned by `owner`, or brings the
  // open one forward.
  static TPictureWindow* Open(TLastRun& last, QWidget* owner);
  // The open picture window, null when there is none.
  static TPictureWindow* Current();

  // The run shown.
  const road::TRunRecord* Run() const { return run_.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TPictureWindow(TLastRun& last, QWidget* owner);
  // Takes the run that completed last and draws it.
  void Follow();

  TLastRun& last_;
  std::shared_ptr<const road::TRunRecord> run_;
};

}  // namespace goniogrid::ui
