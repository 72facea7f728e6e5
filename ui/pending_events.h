// Processing of the pending events after each grid point, cheap when none is
// pending.
//
// QCoreApplication::processEvents() runs a whole iteration of the event loop
// even when nothing waits: on glib's loop the prepare and check of every
// source and a poll() of the loop's descriptors, some 2 µs, four times the
// cost of the point itself. This gate asks three cheaper questions first:
// - events posted to this thread: QCoreApplication::sendPostedEvents() sends
//   them at once, and costs a lock when there are none;
// - descriptors of the loop that became ready (the loop's wake-up, which
//   every wake-up of the dispatcher writes, a window system's connection,
//   socket notifiers): a watcher thread waits on them edge-triggered and
//   raises a flag;
// - timers and idle sources due: the loop's query after each whole iteration
//   says when the next one is due, and the watcher's timer raises the flag
//   then; a timer started after that iteration's prepare is noticed at the
//   latest `recheck` later.
// So a call that finds nothing costs the lock and a load of the flag; when
// any answer is yes, the whole iteration runs, as before. On an event loop
// other than glib's, every call runs the whole iteration.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace goniogrid::ui {

class TPendingEvents {
 public:
  // `recheck`: the longest time without a whole iteration (the bound on the
  // lateness of a timer started between two).
  explicit TPendingEvents(std::chrono::nanoseconds recheck = std::chrono::milliseconds(1));
  ~TPendingEvents();
  TPendingEvents(const TPendingEvents&) = delete;
  TPendingEvents& operator=(const TPendingEvents&) = delete;
  TPendingEvents(TPendingEvents&&) = delete;
  TPendingEvents& operator=(TPendingEvents&&) = delete;

  // Processes all pending events of the calling thread and returns as soon
  // as none is left, without waiting.
  void Process();

  // Whole iterations run so far.
  long FullIterations() const { return full_iterations_; }
  // False when the loop is not glib's: every Process() runs the iteration.
  bool Gated() const { return watcher_ != nullptr; }

 private:
  class TWatcher;

  // After an iteration: when the loop is next due, and which descriptors to
  // watch.
  void Rearm();

  std::chrono::nanoseconds recheck_;
  std::thread::id thread_;
  std::unique_ptr<TWatcher> watcher_;
  long full_iterations_ = 0;
};

// The gate of the main thread, made on first use.
TPendingEvents& MainThreadEvents();

}  // namespace goniogrid::ui
