// The About box: the program's name and version, what it does, the
// arithmetic and the licence.
#pragma once

class QMessageBox;
class QWidget;

namespace goniogrid::ui {

// Opens the one About box, modal to the window of `owner`, without waiting
// for it to be closed, or brings the open one forward.
QMessageBox* OpenAboutBox(QWidget* owner);

}  // namespace goniogrid::ui
