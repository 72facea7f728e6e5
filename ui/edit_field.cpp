#include "ui/edit_field.h"

#include <QFocusEvent>
#include <limits>

namespace goniogrid::ui {

TEditField::TEditField(QWidget* parent) : QLineEdit(parent) {
  // No length limit, any characters.
  setMaxLength(std::numeric_limits<int>::max());
  setFocusPolicy(Qt::StrongFocus);
}

void TEditField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      selectAll();
      break;
    default:
      break;
  }
}

}  // namespace goniogrid::ui
