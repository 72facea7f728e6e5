// The board file in the window: the board the fields hold, put into the
// fields from a file, the dialogs that choose the file, and why a file could
// not be opened, in Russian.
#pragma once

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

}  // namespace goniogrid::ui
