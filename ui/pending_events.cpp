#include "ui/pending_events.h"

#include <QCoreApplication>

namespace goniogrid::ui {

TPendingEvents::TPendingEvents(TClock::duration interval, TNow now)
    : interval_(interval), now_(now) {}

void TPendingEvents::Process() {
  const TClock::time_point now = now_();
  if (now < due_) {
    QCoreApplication::sendPostedEvents();
    return;
  }
  // A call made by a handler of this iteration (a nested build's) counts
  // from its start; the next call of this level from its end, so that a
  // long handler is not followed by another iteration at once.
  due_ = now + interval_;
  ++full_iterations_;
  QCoreApplication::processEvents();
  due_ = now_() + interval_;
}

TPendingEvents& MainThreadEvents() {
  static TPendingEvents events;
  return events;
}

}  // namespace goniogrid::ui
