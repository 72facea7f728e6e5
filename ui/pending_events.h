// Processing of the pending events after each grid point, cheap when little
// is pending, on any event loop Qt has.
//
// QCoreApplication::processEvents() runs a whole iteration of the event loop
// even when nothing waits: on glib's loop the prepare and check of every
// source and a poll() of the loop's descriptors, some 2 µs, four times the
// cost of the point itself. Qt has no cheap question "is anything pending?",
// so this gate splits what can be pending in two:
// - events posted to this thread (repaints, queued signals, events posted
//   from other threads, and whatever handlers post): sent at every call by
//   QCoreApplication::sendPostedEvents(), which costs a lock when there are
//   none;
// - the rest, which only a whole iteration sees (the window system's input,
//   socket notifiers, timers): a whole iteration runs when `interval` has
//   passed on a monotonic clock since the end of the last one, so that none
//   of it waits longer than that.
// So a call costs the lock and a reading of the clock, and one in
// `interval` runs the whole iteration. Input that arrives during a build
// shorter than `interval` is handled when the build returns to the loop.
#pragma once

#include <chrono>

namespace goniogrid::ui {

class TPendingEvents {
 public:
  using TClock = std::chrono::steady_clock;
  using TNow = TClock::time_point (*)();

  // `interval`: the longest time between two whole iterations while the
  // gate is called. `now`: the clock (another one only for tests).
  explicit TPendingEvents(TClock::duration interval = std::chrono::milliseconds(1),
                          TNow now = &TClock::now);

  // Processes the events pending for the calling thread, which must be the
  // one that made the gate, and returns without waiting. The first call runs
  // a whole iteration.
  void Process();

  // Whole iterations run so far.
  long FullIterations() const { return full_iterations_; }

 private:
  TClock::duration interval_;
  TNow now_;
  // When the next whole iteration is due.
  TClock::time_point due_ = TClock::time_point::min();
  long full_iterations_ = 0;
};

// The gate of the main thread, made on first use.
TPendingEvents& MainThreadEvents();

}  // namespace goniogrid::ui
