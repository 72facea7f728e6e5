// A panel: a raised one-pixel bevel and an optional caption in its middle.
#pragma once

#include <QString>
#include <QWidget>

namespace goniogrid::ui {

class TPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* parent = nullptr);

  const QString& Caption() const { return caption_; }
  // The caption is drawn on one line, centred horizontally and vertically;
  // the empty caption draws nothing.
  void SetCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace goniogrid::ui
