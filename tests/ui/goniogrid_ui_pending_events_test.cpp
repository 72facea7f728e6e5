// The gate of pending events: whatever is pending when it is called is
// processed, and a call that finds nothing pending runs no iteration of the
// event loop.
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtTest/QtTest>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/ui/ui_test_support.h"
#include "ui/pending_events.h"

using goniogrid::ui::TPendingEvents;
using namespace std::chrono_literals;

namespace {

// Counts the events of a user type it receives.
class TReceiver : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++Received;
    return true;
  }
  int Received = 0;
};

// Calls the gate until `done` holds, for at most five seconds.
bool ProcessUntil(TPendingEvents& gate, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    gate.Process();
  }
  return true;
}

// Lets the gate see the loop with nothing pending: calls it until a hundred
// calls in a row run no iteration.
void Settle(TPendingEvents& gate) {
  for (int quiet = 0, rounds = 0; quiet < 100 && rounds < 1000000; ++rounds) {
    const long before = gate.FullIterations();
    gate.Process();
    quiet = gate.FullIterations() == before ? quiet + 1 : 0;
  }
}

}  // namespace

class TestPendingEvents : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void gatedOnGlibsLoopOnly() {
    TPendingEvents gate;
    QCOMPARE(gate.Gated(), !qEnvironmentVariableIsSet("QT_NO_GLIB"));
  }

  // Posted from this thread or another: sent by the very next call.
  void postedEventsAreSentByTheNextCall() {
    TPendingEvents gate(1h);
    Settle(gate);
    TReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    gate.Process();
    QCOMPARE(receiver.Received, 1);

    std::thread poster(
        [&receiver] { QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User)); });
    poster.join();
    gate.Process();
    QCOMPARE(receiver.Received, 2);
  }

  // A descriptor of the loop that becomes readable is dispatched although no
  // timer is due (the gate's own recheck is an hour away).
  void readyDescriptorIsDispatched() {
    int pair[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    QSocketNotifier notifier(pair[0], QSocketNotifier::Read);
    int activated = 0;
    connect(&notifier, &QSocketNotifier::activated, [&] {
      char byte;
      QCOMPARE(read(pair[0], &byte, 1), ssize_t{1});
      ++activated;
    });
    TPendingEvents gate(1h);
    Settle(gate);
    QCOMPARE(activated, 0);
    for (int round = 1; round <= 3; ++round) {
      QCOMPARE(write(pair[1], "x", 1), ssize_t{1});
      QVERIFY(ProcessUntil(gate, [&] { return activated == round; }));
    }
    close(pair[0]);
    close(pair[1]);
  }

  // A zero timer is due at every call: it fires as often as with a whole
  // iteration each time.
  void zeroTimerFiresAtEveryCall() {
    int fired = 0;
    QTimer timer;
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, [&] { ++fired; });
    constexpr int kCalls = 200;
    timer.start();
    for (int i = 0; i < kCalls; ++i) QCoreApplication::processEvents();
    const int iterating = fired;
    fired = 0;
    // A new gate iterates at its first call, and so learns of the timer.
    TPendingEvents gate(1h);
    for (int i = 0; i < kCalls; ++i) gate.Process();
    timer.stop();
    QVERIFY(iterating >= kCalls);
    QCOMPARE(fired, iterating);
  }

  // A timer the loop knew of at the last iteration fires when due, however
  // far away the recheck is.
  void knownTimerFiresWhenDue() {
    TPendingEvents gate(1h);
    Settle(gate);
    bool fired = false;
    QTimer::singleShot(5, Qt::PreciseTimer, [&] { fired = true; });
    // A posted event wakes the loop: the iteration that follows sees the
    // timer.
    TReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(ProcessUntil(gate, [&] { return fired; }));
    QVERIFY(clock.elapsed() >= 4);
  }

  // A timer started between two iterations is noticed at the recheck.
  void timerStartedBetweenIterationsFiresAfterTheRecheck() {
    TPendingEvents gate(1ms);
    Settle(gate);
    bool fired = false;
    QTimer::singleShot(5, Qt::PreciseTimer, [&] { fired = true; });
    QVERIFY(ProcessUntil(gate, [&] { return fired; }));
  }

  void nothingPendingRunsNoIteration() {
    TPendingEvents gate(1h);
    if (!gate.Gated()) QSKIP("every call iterates on this event loop");
    Settle(gate);
    const long before = gate.FullIterations();
    for (int i = 0; i < 100000; ++i) gate.Process();
    QVERIFY2(gate.FullIterations() - before < 10,
             qPrintable(QString::number(gate.FullIterations() - before)));
  }
};

GONIOGRID_UI_TEST_MAIN(TestPendingEvents)
#include "goniogrid_ui_pending_events_test.moc"
