#include "ui/panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace goniogrid::ui {

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect();
  if (!caption_.isEmpty()) {
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, caption_);
  }
  // Light along the top and left edge, shadow along the bottom and right.
  const int right = frame.right();
  const int bottom = frame.bottom();
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 0, right - 1, 0);
  painter.drawLine(0, 0, 0, bottom - 1);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, bottom, right, bottom);
  painter.drawLine(right, 0, right, bottom);
}

}  // namespace goniogrid::ui
