// The gate of pending events: posted events are sent at every call, and a
// whole iteration of the event loop (descriptors, timers, the window
// system's input) runs once the interval has passed since the last one.
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QtTest>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/pending_events.h"

using goniogrid::test::TLoopSocket;
using goniogrid::ui::TPendingEvents;
using namespace std::chrono_literals;
using TTimes = std::vector<int>;  // microseconds on the test's clock
using TCounts = std::vector<long>;
Q_DECLARE_METATYPE(TTimes)
Q_DECLARE_METATYPE(TCounts)

namespace {

// A clock that moves only when the test moves it.
TPendingEvents::TClock::time_point g_now{};
TPendingEvents::TClock::time_point TestNow() { return g_now; }
void SetTestClock(std::chrono::microseconds since_start) {
  g_now = TPendingEvents::TClock::time_point{} + 1h + since_start;
}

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

}  // namespace

class TestPendingEvents : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    // Nothing left over from the test before.
    QCoreApplication::processEvents();
    SetTestClock(0us);
  }

  // Posted from this thread or another: sent by the very next call, while
  // the clock says no whole iteration is due.
  void postedEventsAreSentByTheNextCall() {
    TPendingEvents gate(1ms, &TestNow);
    gate.Process();
    QCOMPARE(gate.FullIterations(), 1L);
    TReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    gate.Process();
    QCOMPARE(receiver.Received, 1);

    std::thread poster(
        [&receiver] { QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User)); });
    poster.join();
    gate.Process();
    QCOMPARE(receiver.Received, 2);
    QCOMPARE(gate.FullIterations(), 1L);
  }

  // A socket made readable before every call is dispatched exactly at the
  // calls that run a whole iteration: the first, then each one the interval
  // (1 ms) after the end of the last.
  void wholeIterationOnceTheIntervalHasPassed_data() {
    QTest::addColumn<TTimes>("calls");
    QTest::addColumn<TCounts>("iterations");
    QTest::newRow("the first call") << TTimes{0} << TCounts{1};
    QTest::newRow("a clock standing still") << TTimes{0, 0, 0, 0} << TCounts{1, 1, 1, 1};
    QTest::newRow("just before the interval") << TTimes{0, 999} << TCounts{1, 1};
    QTest::newRow("at the interval") << TTimes{0, 1000} << TCounts{1, 2};
    QTest::newRow("from the last iteration, not the last call")
        << TTimes{0, 600, 1200, 1999, 2000} << TCounts{1, 1, 2, 2, 2};
    QTest::newRow("a long pause is one iteration")
        << TTimes{0, 50000, 50001, 51000} << TCounts{1, 2, 2, 3};
  }
  void wholeIterationOnceTheIntervalHasPassed() {
    QFETCH(TTimes, calls);
    QFETCH(TCounts, iterations);
    TLoopSocket socket;
    TPendingEvents gate(1ms, &TestNow);
    for (size_t i = 0; i < calls.size(); ++i) {
      SetTestClock(std::chrono::microseconds(calls[i]));
      socket.Write();
      gate.Process();
      QCOMPARE(gate.FullIterations(), iterations[i]);
      QCOMPARE(socket.Dispatched, static_cast<int>(iterations[i]));
    }
  }

  // A handler of the gate's whole iteration that calls the gate again, as a
  // build nested in a click does: its calls send posted events, iterate once
  // the interval has passed since the outer iteration began, and the outer
  // level's next iteration is due the interval after the handler returned.
  void nestedCallsCountFromTheOuterIteration() {
    TPendingEvents gate(1ms, &TestNow);
    gate.Process();
    TLoopSocket outer;
    TLoopSocket inner;
    TReceiver receiver;
    std::vector<long> seen;  // iterations after each inner call
    int received = -1;
    outer.OnRead = [&] {
      SetTestClock(1500us);
      QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
      inner.Write();
      gate.Process();
      received = receiver.Received;
      seen.push_back(gate.FullIterations());
      SetTestClock(1999us);
      gate.Process();
      seen.push_back(gate.FullIterations());
      SetTestClock(2000us);
      gate.Process();
      seen.push_back(gate.FullIterations());
      // The handler runs on for a while.
      SetTestClock(4000us);
    };
    SetTestClock(1000us);
    outer.Write();
    gate.Process();
    QCOMPARE(outer.Dispatched, 1);
    QCOMPARE(received, 1);
    QCOMPARE(seen, (std::vector<long>{2, 2, 3}));
    QCOMPARE(inner.Dispatched, 1);
    QCOMPARE(gate.FullIterations(), 3L);
    SetTestClock(4999us);
    gate.Process();
    QCOMPARE(gate.FullIterations(), 3L);
    SetTestClock(5000us);
    gate.Process();
    QCOMPARE(gate.FullIterations(), 4L);
  }

  // On the real clock: a timer fires when due, not before, while most calls
  // run no iteration (at most one a millisecond, and the first).
  void timerFiresWhenDueOnTheRealClock() {
    TPendingEvents gate;
    gate.Process();
    bool fired = false;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(5, Qt::PreciseTimer, [&] { fired = true; });
    const long before = gate.FullIterations();
    long calls = 0;
    QVERIFY(ProcessUntil(gate, [&] {
      ++calls;
      return fired;
    }));
    const qint64 elapsed_us = clock.nsecsElapsed() / 1000;
    QVERIFY(elapsed_us >= 4000);
    const long iterations = gate.FullIterations() - before;
    QVERIFY2(iterations <= elapsed_us / 1000 + 1,
             qPrintable(QStringLiteral("%1 iterations in %2 µs").arg(iterations).arg(elapsed_us)));
  }

  // On the real clock with an interval far away, only the first call
  // iterates, however many follow.
  void nothingDueRunsNoIteration() {
    TPendingEvents gate(1h);
    for (int i = 0; i < 100000; ++i) gate.Process();
    QCOMPARE(gate.FullIterations(), 1L);
  }
};

GONIOGRID_UI_TEST_MAIN(TestPendingEvents)
#include "goniogrid_ui_pending_events_test.moc"
