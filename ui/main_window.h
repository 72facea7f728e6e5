// The program's window: the menu bar above the form TForm1, which keeps its
// controls and their places (the window is the menu bar's height taller).
// It opens and saves board files (also a file dropped onto it), and keeps
// its geometry between runs.
#pragma once

#include <QMainWindow>
#include <QString>
#include <optional>

#include "ui/board_actions.h"

namespace goniogrid::ui {

class TMenuBar;

class TMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the window hidden, with a fresh board (the fields' defaults), at
  // the geometry it had when it was last closed.
  explicit TMainWindow(QWidget* parent = nullptr);

  TForm1* Form() const { return form_; }
  TMenuBar* Menus() const { return menus_; }

  // Puts the board file's texts into the fields and keeps its coordinate
  // system, paper and C, and puts it first among the recent boards. A file
  // that is not a board is told in a message box (which file, and why, in
  // Russian), and nothing changes. Returns whether the board was opened.
  bool OpenBoard(const QString& path);
  // Writes the window's board (WindowBoard) to the file safely; throws
  // goniogrid::Exception when it cannot be written.
  void SaveBoard(const QString& path);
  // "Открыть…" and "Сохранить доску…": the dialog, then the file.
  void OpenBoardAsked();
  void SaveBoardAsked();

  // The third mark of the board: typed in "Засечка" when that window is
  // open, else the one of the board file opened last.
  std::optional<TMarkTexts> Mark() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A board file dropped onto an edit field opens too, instead of its path
  // going into the field as text.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1* form_;
  TMenuBar* menus_;
  std::optional<TMarkTexts> mark_;
};

}  // namespace goniogrid::ui
