#include "ui/size_label.h"

#include <QEvent>
#include <QFontMetrics>

#include "ui/text_line.h"

namespace goniogrid::ui {

TSizeLabel::TSizeLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFocusPolicy(Qt::NoFocus);
}

void TSizeLabel::SetCaption(const QString& caption) {
  setText(caption);
  FitToText();
}

void TSizeLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToText();
}

void TSizeLabel::FitToText() {
  const QFontMetrics metrics(font());
  const int width = text().isEmpty() ? 0 : metrics.boundingRect(text()).width();
  resize(width, TextLineOf(font()).Height);
}

}  // namespace goniogrid::ui
