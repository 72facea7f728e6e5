// The main window: the plotting board with its edges, the scale and the build
// button, the two base points along the bottom and the two result lists, on
// the client area under the window's menu bar.
#pragma once

#include <QMainWindow>
#include <array>

#include "road/build_command.h"

namespace goniogrid::ui {

class TBoardFiles;
class TEditField;
class TGridMenus;
class TLastRun;
class TLineList;
class TMenuBar;
class TPanel;
class TPushButton;
class TSizeLabel;

// The form with its main menu: the controls the design places on the window
// lie on the client area, the central widget below the menu bar, so that the
// window is the menu bar's height taller than the client area.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the window, its menu bar and its controls from the design,
  // hidden, at the geometry it had when it was last closed, then runs
  // FormCreate.
  explicit TForm1(QWidget* parent = nullptr);

  TPanel* Panel1 = nullptr;
  TEditField* Edit1 = nullptr;  // south edge Xs
  TEditField* Edit2 = nullptr;  // north edge Xn
  TEditField* Edit3 = nullptr;  // west edge Yw
  TEditField* Edit4 = nullptr;  // east edge Ye
  TPanel* Panel2 = nullptr;
  TSizeLabel* Label1 = nullptr;
  TSizeLabel* Label2 = nullptr;
  TEditField* Edit5 = nullptr;  // left point Xa
  TEditField* Edit6 = nullptr;  // left point Ya
  TEditField* Edit7 = nullptr;  // right point Xb
  TEditField* Edit8 = nullptr;  // right point Yb
  TPushButton* Button1 = nullptr;
  TEditField* Edit9 = nullptr;  // scale denominator
  TLineList* ListBox1 = nullptr;
  TLineList* ListBox2 = nullptr;

  // The creation handler: numbers are read and written with "." from now on.
  void FormCreate();
  // The build command of "Построить". A click during a build starts a build
  // nested in it; beyond kMostNestedBuilds running at once a click starts
  // nothing and the error box says that a build is running.
  void Button1Click();
  static constexpr int kMostNestedBuilds = 64;

  // The current texts of Edit1 .. Edit9.
  road::TFieldTexts FieldTexts() const;
  // Edit1 .. Edit9, the fields in the order of road::kFields.
  std::array<TEditField*, road::kFieldCount> Edits() const;

  // The run that completed last, and the context menus' actions on it,
  // which the menu bar's grid menu shares.
  TLastRun* LastRun() const { return last_run_; }
  TGridMenus* GridMenus() const { return grid_menus_; }

  // The client area: the parent of Panel1, Edit1 .. Edit4, Panel2 and the
  // lists, 433 x 320 in the design.
  QWidget* ClientArea() const { return client_; }
  TMenuBar* Menus() const { return menus_; }
  // Opening and saving board files, also a file dropped onto the window.
  TBoardFiles* BoardFiles() const { return board_files_; }

 protected:
  // Keeps the window's geometry for the next run.
  void closeEvent(QCloseEvent* event) override;
  // Keeps Panel2 along the bottom of the client area.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void NameControls();
  void SetTabOrder();

  QWidget* client_ = nullptr;
  // The run that completed last: what the context menus show and save.
  TLastRun* last_run_ = nullptr;
  TGridMenus* grid_menus_ = nullptr;
  TBoardFiles* board_files_ = nullptr;
  TMenuBar* menus_ = nullptr;
  // Builds running now, nested in one another.
  int running_builds_ = 0;
};

// The one main window, from start-up to the end of the program.
extern TForm1* Form1;

}  // namespace goniogrid::ui
