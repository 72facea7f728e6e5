// The help window: the user guide in a text browser with back, forward and
// the contents; not modal; Esc closes it.
#pragma once

#include <QWidget>

class QAction;
class QTextBrowser;

namespace goniogrid::ui {

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // Opens the one help window at the guide's first page, or shows and
  // brings forward the open one as it was left. It belongs to the window of
  // `owner` (none when `owner` is null).
  static THelpWindow* Open(QWidget* owner);
  // The help window, null when none was opened (it lives on, hidden, after
  // it is closed).
  static THelpWindow* Current();

  QTextBrowser* Browser() const { return browser_; }
  QAction* BackAction() const { return back_; }
  QAction* ForwardAction() const { return forward_; }
  QAction* ContentsAction() const { return contents_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  explicit THelpWindow(QWidget* owner);

  QTextBrowser* browser_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QAction* contents_ = nullptr;
};

}  // namespace goniogrid::ui
