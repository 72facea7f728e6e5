// A label that sizes itself to its text, on one line.
#pragma once

#include <QLabel>
#include <QString>

namespace goniogrid::ui {

// When its caption changes, the label keeps its left edge and grows or
// shrinks to the right; its height is one text line.
class TSizeLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TSizeLabel(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitToText();
};

}  // namespace goniogrid::ui
