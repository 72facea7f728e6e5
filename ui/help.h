// The help menu's windows: the user guide and the about box.
#pragma once

class QWidget;

namespace goniogrid::ui {

// "Руководство": the user guide.
void ShowUserGuide(QWidget* parent);
// "О программе": the version, the arithmetic and the licence.
void ShowAboutBox(QWidget* parent);

}  // namespace goniogrid::ui
