// Help: the user guide in its own window and the About box.
#pragma once

class QWidget;

namespace goniogrid::ui {

// Opens the help window with the user guide, not modal, or brings the open
// one forward.
void ShowUserGuide(QWidget* parent);
// Shows the About box: the program's name and version, what it does, the
// arithmetic its numbers are computed in and the licence.
void ShowAboutBox(QWidget* parent);

}  // namespace goniogrid::ui
