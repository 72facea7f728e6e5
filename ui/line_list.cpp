#include "ui/line_list.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QTimerEvent>
#include <algorithm>
#include <limits>
#include <new>

#include "ui/line_list_accessible.h"
#include "ui/text_line.h"

namespace goniogrid::ui {
namespace {

// Left margin of the text within a row.
constexpr int kTextIndent = 2;

// The scroll bar catches up with appended lines at most this often.
constexpr int kRangeDelayMs = 16;

}  // namespace

ELineListError::ELineListError() : Exception(u"Unable to insert a line") {}

TLineList::TLineList(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallLineListAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setSingleStep(1);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  MeasureRows();
}

void TLineList::AppendLine(const QString& line) {
  if (lines_.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) {
    throw ELineListError();
  }
  try {
    lines_.push_back(line);
  } catch (const std::bad_alloc&) {
    throw ELineListError();
  }
  // Rows below the view need no repaint; the scroll bar catches up lazily.
  UpdateRow(Count() - 1);
  MarkRangeStale();
  NotifyAccessibility(Count() - 1, true);
}

void TLineList::SetCurrentRow(int row) {
  if (row < -1 || row >= Count()) row = -1;
  const int old_caret = CaretRow();
  current_row_ = row;
  UpdateRow(old_caret);
  UpdateRow(CaretRow());
  if (row < 0) return;
  NotifyAccessibility(row, false);
  SyncRange();
  const int top = TopRow();
  const int page = PageRows();
  if (row < top) {
    verticalScrollBar()->setValue(row);
  } else if (row >= top + page) {
    verticalScrollBar()->setValue(row - page + 1);
  }
}

int TLineList::TopRow() const {
  return verticalScrollBar()->value();
}

int TLineList::PageRows() const {
  return std::max(1, viewport()->height() / row_height_);
}

void TLineList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    MeasureRows();
    SyncRange();
    viewport()->update();
  }
  QAbstractScrollArea::changeEvent(event);
}

void TLineList::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  UpdateRow(CaretRow());
}

void TLineList::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  UpdateRow(CaretRow());
}

void TLineList::keyPressEvent(QKeyEvent* event) {
  if (Count() == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    event->ignore();
    return;
  }
  SyncRange();
  const int last = Count() - 1;
  const int page = PageRows();
  const int top = TopRow();
  const int caret = CaretRow();
  // Without a selection the first key selects the caret row itself.
  const bool none = current_row_ < 0;
  int row = caret;
  switch (event->key()) {
    case Qt::Key_Up:
      row = none ? caret : caret - 1;
      break;
    case Qt::Key_Down:
      row = none ? caret : caret + 1;
      break;
    case Qt::Key_PageUp:
      // First to the top of the view, then a page further.
      row = caret != top ? top : caret - (page - 1);
      break;
    case Qt::Key_PageDown:
      row = caret != top + page - 1 ? top + page - 1 : caret + (page - 1);
      break;
    case Qt::Key_Home:
      row = 0;
      break;
    case Qt::Key_End:
      row = last;
      break;
    default:
      event->ignore();
      return;
  }
  SetCurrentRow(std::clamp(row, 0, last));
  event->accept();
}

void TLineList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int row = RowAt(event->position().toPoint().y());
  if (row < Count()) SetCurrentRow(row);
  event->accept();
}

void TLineList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || Count() == 0) {
    event->ignore();
    return;
  }
  // Dragging moves the selection along, within the rows in view.
  const int y = std::clamp(event->position().toPoint().y(), 0, viewport()->height() - 1);
  SetCurrentRow(std::min(RowAt(y), Count() - 1));
  event->accept();
}

void TLineList::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  const int top = TopRow();
  const int first = top + std::max(0, area.top()) / row_height_;
  const int last = std::min(Count() - 1, top + std::max(0, area.bottom()) / row_height_);
  const QPalette& colours = palette();
  const QColor text = colours.color(QPalette::Text);
  painter.setPen(text);
  for (int row = first; row <= last; ++row) {
    const QRect rect = RowRect(row);
    if (row == current_row_) {
      painter.fillRect(rect, colours.brush(QPalette::Highlight));
      painter.setPen(colours.color(QPalette::HighlightedText));
      painter.drawText(kTextIndent, rect.top() + ascent_, lines_[static_cast<size_t>(row)]);
      painter.setPen(text);
    } else {
      painter.drawText(kTextIndent, rect.top() + ascent_, lines_[static_cast<size_t>(row)]);
    }
  }
  if (hasFocus()) {
    const int caret = CaretRow();
    const QRect rect = RowRect(caret);
    if (rect.intersects(area)) {
      const bool selected = caret == current_row_;
      painter.setPen(QPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text), 1,
                          Qt::DotLine));
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
  }
}

void TLineList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SyncRange();
}

void TLineList::scrollContentsBy(int, int dy) {
  if (dy != 0) viewport()->update();
}

void TLineList::timerEvent(QTimerEvent* event) {
  if (event->timerId() == range_timer_.timerId()) {
    SyncRange();
    return;
  }
  QAbstractScrollArea::timerEvent(event);
}

void TLineList::wheelEvent(QWheelEvent* event) {
  SyncRange();
  QAbstractScrollArea::wheelEvent(event);
}

QRect TLineList::RowRect(int row) const {
  return QRect(0, (row - TopRow()) * row_height_, viewport()->width(), row_height_);
}

int TLineList::RowAt(int y) const {
  return TopRow() + std::max(0, y) / row_height_;
}

QPoint TLineList::KeyboardMenuPoint() const {
  const QRect rect = RowRect(CaretRow());
  if (Count() == 0 || !rect.intersects(viewport()->rect())) return QPoint(0, 0);
  return QPoint(rect.left() + kTextIndent, std::min(rect.bottom(), viewport()->height() - 1));
}

void TLineList::NotifyAccessibility(int row, bool appended) {
  // Every event asks for the row's interface: nothing is made while no
  // assistive technology listens.
  if (!QAccessible::isActive()) return;
  if (appended) {
    QAccessibleEvent created(this, QAccessible::ObjectCreated);
    created.setChild(row);
    QAccessible::updateAccessibility(&created);
    return;
  }
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(row);
  QAccessible::updateAccessibility(&selection);
  if (hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
  }
}

// Only a row in view, wholly or in part, is repainted.
void TLineList::UpdateRow(int row) {
  const int offset = row - TopRow();
  if (offset >= 0 && offset <= viewport()->height() / row_height_) {
    viewport()->update(RowRect(row));
  }
}

void TLineList::MeasureRows() {
  const TTextLine line = TextLineOf(font());
  row_height_ = std::max(1, line.Height);
  ascent_ = line.Ascent;
}

void TLineList::MarkRangeStale() {
  if (verticalScrollBar()->maximum() == 0 && Count() > PageRows()) {
    // The scroll bar appears now.
    SyncRange();
    return;
  }
  if (range_stale_) return;
  range_stale_ = true;
  range_timer_.start(kRangeDelayMs, this);
}

void TLineList::SyncRange() {
  range_stale_ = false;
  range_timer_.stop();
  QScrollBar* bar = verticalScrollBar();
  const int page = PageRows();
  bar->setPageStep(page);
  bar->setRange(0, std::max(0, Count() - page));
}

}  // namespace goniogrid::ui
