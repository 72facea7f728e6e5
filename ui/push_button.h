// A push button that is neither a default nor a cancel button: Enter presses
// it only while it has the focus, once for a held key.
#pragma once

#include <QPushButton>

namespace goniogrid::ui {

class TPushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TPushButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace goniogrid::ui
