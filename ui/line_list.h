// A list of one-line texts, as the two result columns of the main window.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <vector>

#include "numbers/exception.h"

namespace goniogrid::ui {

// "Unable to insert a line": the list cannot take another line.
class ELineListError : public Exception {
 public:
  ELineListError();
};

// Stores its lines and paints only the rows in view, so that appending costs
// the same at the 20,000th line as at the first. Rows are one text line high;
// one row can be selected, with the mouse or the keyboard (Up, Down, Page Up,
// Page Down, Home, End); a vertical scroll bar appears only when the lines
// exceed the view; there is no horizontal scrolling (long lines are cut off).
// Appending neither scrolls nor changes the selection. Screen readers see a
// list of rows whose names are the lines (ui/line_list_accessible.h).
class TLineList : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TLineList(QWidget* parent = nullptr);

  // Adds a line after the last one. Throws ELineListError when the list is
  // full.
  void AppendLine(const QString& line);

  int Count() const { return static_cast<int>(lines_.size()); }
  const QString& Line(int row) const { return lines_[static_cast<size_t>(row)]; }

  // The selected row, -1 when none is.
  int CurrentRow() const { return current_row_; }
  // Selects a row (-1: none) and scrolls it into view.
  void SetCurrentRow(int row);

  // The first row in view.
  int TopRow() const;
  int RowHeight() const { return row_height_; }
  // The rows that fit wholly in the view (at least one).
  int PageRows() const;

  // The row that carries the focus rectangle: the selected one, else the
  // first.
  int CaretRow() const { return current_row_ >= 0 ? current_row_ : 0; }
  // A row's rectangle in the viewport (outside it when the row is not in
  // view), and the row at a height of the viewport.
  QRect RowRect(int row) const;
  int RowAt(int y) const;
  // Where a context menu opened from the keyboard appears, in the viewport:
  // at the left end of the caret row's lower edge when that row is in view,
  // else at the viewport's top-left corner.
  QPoint KeyboardMenuPoint() const;

 protected:
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void timerEvent(QTimerEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void UpdateRow(int row);
  // Tells assistive technology, when any is listening.
  void NotifyAccessibility(int row, bool appended);
  void MeasureRows();
  // The scroll range follows the line count lazily: repainting the scroll bar
  // costs more than appending a line, so while lines arrive below the view it
  // is brought up to date at most once a display frame, and at once when the
  // scroll bar has to appear or anything else reads the range.
  void MarkRangeStale();
  void SyncRange();

  std::vector<QString> lines_;
  int current_row_ = -1;
  int row_height_ = 13;
  int ascent_ = 11;
  bool range_stale_ = false;
  QBasicTimer range_timer_;
};

}  // namespace goniogrid::ui
