// Helpers of the main window's tests: reading the lists, answering the error
// box, acting in the middle of a build, and the tests' main().
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest/QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "ui/application.h"

class QSocketNotifier;

namespace goniogrid::ui {
class TLineList;
}

namespace goniogrid::test {

QStringList LinesOf(const ui::TLineList& list);

// What one error box showed.
struct TErrorBoxRecord {
  QString Title;
  QString Text;
  QString DetailedText;
  QString InformativeText;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;  // the texts of its buttons
  bool HasOk = false;
  bool Modal = false;
  Qt::TextFormat Format = Qt::AutoText;
  QString FontFamily;  // the family actually used for the text
  int FontPixelSize = 0;
};

// While it lives, answers every error box that opens: records it and presses
// OK.
class TErrorBoxWatcher : public QObject {
  Q_OBJECT

 public:
  TErrorBoxWatcher();
  const std::vector<TErrorBoxRecord>& Boxes() const { return boxes_; }

 private:
  void Poll();

  QTimer timer_;
  std::vector<TErrorBoxRecord> boxes_;
};

// Runs an action once, at the first processing of events in which a
// condition holds: in the middle of a build, where the build lets events
// through after each point. It asks by an event posted to itself, posted
// again each time the condition does not hold yet: the window's processing
// after a point always sends the events posted to its thread, so that the
// question is asked at every point, however busy the machine (a timer would
// be noticed only when the event loop's gate next looks at its timers).
class TWhenDuringEvents : public QObject {
  Q_OBJECT

 public:
  TWhenDuringEvents(std::function<bool()> condition, std::function<void()> action);
  bool Done() const { return done_; }

 protected:
  bool event(QEvent* event) override;

 private:
  static const QEvent::Type kAsk;

  std::function<bool()> condition_;
  std::function<void()> action_;
  bool done_ = false;
};

// A socket of the event loop, as the window system's connection is: made
// readable by Write(), it is dispatched only by a whole iteration of the
// loop, never by the sending of posted events. Each dispatch reads one byte,
// counts it and calls `OnRead`.
class TLoopSocket {
 public:
  TLoopSocket();
  ~TLoopSocket();
  TLoopSocket(const TLoopSocket&) = delete;
  TLoopSocket& operator=(const TLoopSocket&) = delete;

  void Write();

  int Dispatched = 0;
  std::function<void()> OnRead;

 private:
  int pair_[2];
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace goniogrid::test

// main() of a window test: the program's own application object, offscreen
// unless told otherwise.
#define GONIOGRID_UI_TEST_MAIN(TestClass)                                                        \
  int main(int argc, char** argv) {                                                              \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    goniogrid::ui::TApplication application(argc, argv);                                         \
    TestClass test;                                                                              \
    QTEST_SET_MAIN_SOURCE_PATH                                                                   \
    return QTest::qExec(&test, argc, argv);                                                      \
  }
