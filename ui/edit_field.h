// A single-line edit field that selects its whole text when it receives the
// focus from the keyboard.
#pragma once

#include <QLineEdit>

namespace goniogrid::ui {

class TEditField : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEditField(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace goniogrid::ui
