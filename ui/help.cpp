#include "ui/help.h"

#include "ui/about_box.h"
#include "ui/help_window.h"

namespace goniogrid::ui {

void ShowUserGuide(QWidget* parent) {
  THelpWindow::Open(parent);
}

void ShowAboutBox(QWidget* parent) {
  TAboutBox::Open(parent);
}

}  // namespace goniogrid::ui
