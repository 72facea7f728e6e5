// The board file in the window: the board the fields hold, put into the
// fields from a file, the dialogs that choose the file, why a file could not
// be opened, in Russian, and the window's opening and saving of boards.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "formats/board_file.h"

class QWidget;

namespace goniogrid::ui {

class TForm1;

// The third mark C as typed ("xc", "yc").
using TMarkTexts = std::pair<std::u16string, std::u16string>;

// The board of the window: the nine fields as typed, C when given, the
// coordinate system and the paper of the pages kept (ui/settings.h).
formats::TBoardFile WindowBoard(const TForm1& form, const std::optional<TMarkTexts>& mark);

// Puts the board into the window: its texts into the fields; its coordinate
// system and paper, when it has them, kept as if given last. Returns its C.
std::optional<TMarkTexts> ShowBoard(TForm1& form, const formats::TBoardFile& board);

// The reason, in Russian, that the file is not a board the window opens.
QString BoardFaultText(const formats::TBoardFileFault& fault);

// The file name from the open (`save` false) or save dialog of board files,
// in the folder of the last board; empty when cancelled.
QString AskBoardName(QWidget* parent, bool save);

// Answers in place of the dialogs while set (tests); an empty name cancels.
// Pass nullptr to bring the dialogs back.
void SetBoardNameHook(std::function<QString(bool save)> hook);

// The main window's board files: "Открыть…", "Сохранить доску…", the recent
// boards and a file dropped onto the window or onto one of its edit fields
// (instead of its path going into the field as text).
class TBoardFiles : public QObject {
  Q_OBJECT

 public:
  // Takes the drops of the form and its edit fields.
  explicit TBoardFiles(TForm1& form);

  // Puts the board file's texts into the fields and keeps its coordinate
  // system, paper and C, and puts it first among the recent boards. A file
  // that is not a board is told in a message box (which file, and why, in
  // Russian), and nothing changes. Returns whether the board was opened.
  bool Open(const QString& path);
  // Writes the window's board (WindowBoard) to the file safely; throws
  // goniogrid::Exception when it cannot be written.
  void Save(const QString& path);
  // "Открыть…" and "Сохранить доску…": the dialog, then the file.
  void OpenAsked();
  void SaveAsked();

  // The third mark of the board: typed in "Засечка" when that window is
  // open, else the one of the board file opened last.
  std::optional<TMarkTexts> Mark() const;

 Q_SIGNALS:
  // A board was opened or saved: the recent boards have changed.
  void RecentChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& form_;
  std::optional<TMarkTexts> mark_;
};

}  // namespace goniogrid::ui
