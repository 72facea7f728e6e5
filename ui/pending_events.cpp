#include "ui/pending_events.h"

#include <glib.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

namespace goniogrid::ui {
namespace {

// Arms a timerfd to expire once, `wait` from now; the type of its value is
// the one `settime` (timerfd_settime) takes.
template <typename Value>
bool ArmOnce(int (*settime)(int, int, const Value*, Value*), int timer,
             std::chrono::nanoseconds wait) {
  Value when{};
  when.it_value.tv_sec = static_cast<time_t>(wait.count() / 1000000000);
  when.it_value.tv_nsec = static_cast<long>(wait.count() % 1000000000);
  return settime(timer, 0, &when, nullptr) == 0;
}

}  // namespace

// A thread that waits, edge-triggered, on the descriptors of the loop and on
// a timer, and raises a flag at each change of readiness and when the timer
// expires.
class TPendingEvents::TWatcher {
 public:
  // Null when the kernel gives no epoll, eventfd or timerfd, or no thread.
  static std::unique_ptr<TWatcher> Make() {
    const int epoll = epoll_create1(EPOLL_CLOEXEC);
    const int stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    bool made = epoll >= 0 && stop >= 0 && timer >= 0;
    for (int fd : {stop, timer}) {
      epoll_event event{};
      event.events = EPOLLIN;
      event.data.fd = fd;
      made = made && epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) == 0;
    }
    if (made) {
      try {
        return std::unique_ptr<TWatcher>(new TWatcher(epoll, stop, timer));
      } catch (const std::system_error&) {
        // No thread: every call iterates.
      }
    }
    for (int fd : {epoll, stop, timer}) {
      if (fd >= 0) close(fd);
    }
    return nullptr;
  }

  ~TWatcher() {
    const uint64_t one = 1;
    while (write(stop_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
    close(timer_);
    close(stop_);
    close(epoll_);
  }

  TWatcher(const TWatcher&) = delete;
  TWatcher& operator=(const TWatcher&) = delete;
  TWatcher(TWatcher&&) = delete;
  TWatcher& operator=(TWatcher&&) = delete;

  // True once for each time some descriptor changed since the last call
  // (and on the first call).
  bool TakeEdge() {
    return edge_.load(std::memory_order_relaxed) &&
           edge_.exchange(false, std::memory_order_acq_rel);
  }

  // The next TakeEdge() is true.
  void Raise() { edge_.store(true, std::memory_order_release); }

  // A TakeEdge() after `wait` from now is true.
  void RaiseAfter(std::chrono::nanoseconds wait) {
    if (wait.count() <= 0 || !ArmOnce(&timerfd_settime, timer_, wait)) Raise();
  }

  // Set when the watching has failed for good.
  bool Failed() const { return failed_.load(std::memory_order_acquire); }

  // Watches exactly these descriptors from now on. False when one of them
  // cannot be watched (a regular file, say): its readiness is then unknown.
  bool Watch(const GPollFD* fds, int count) {
    std::vector<std::pair<int, uint32_t>> wanted;
    for (int i = 0; i < count; ++i) {
      uint32_t events = 0;
      if ((fds[i].events & G_IO_IN) != 0) events |= EPOLLIN;
      if ((fds[i].events & G_IO_PRI) != 0) events |= EPOLLPRI;
      if ((fds[i].events & G_IO_OUT) != 0) events |= EPOLLOUT;
      const auto same = std::find_if(wanted.begin(), wanted.end(),
                                     [&](const auto& w) { return w.first == fds[i].fd; });
      if (same != wanted.end()) {
        same->second |= events;
      } else {
        wanted.emplace_back(fds[i].fd, events);
      }
    }
    for (int fd : watched_) {
      const bool kept = std::any_of(wanted.begin(), wanted.end(),
                                    [fd](const auto& w) { return w.first == fd; });
      if (!kept) epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    }
    watched_.clear();
    bool all = true;
    for (const auto& [fd, events] : wanted) {
      epoll_event event{};
      event.events = events | EPOLLET;
      event.data.fd = fd;
      // Modifying re-arms the edge, and adding reports a descriptor already
      // ready: a number reused by a new descriptor is caught either way.
      if (epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event) == 0 ||
          (errno == ENOENT && epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) == 0)) {
        watched_.push_back(fd);
      } else {
        all = false;
      }
    }
    return all;
  }

 private:
  TWatcher(int epoll, int stop, int timer)
      : epoll_(epoll), stop_(stop), timer_(timer), thread_([this] { Run(); }) {}

  void Run() {
    epoll_event events[16];
    for (;;) {
      const int count = epoll_wait(epoll_, events, 16, -1);
      if (count < 0) {
        if (errno == EINTR) continue;
        // Nothing can be watched any longer: every call iterates.
        failed_.store(true, std::memory_order_release);
        return;
      }
      for (int i = 0; i < count; ++i) {
        if (events[i].data.fd == stop_) return;
        if (events[i].data.fd == timer_) {
          uint64_t expirations = 0;
          while (read(timer_, &expirations, sizeof expirations) < 0 && errno == EINTR) {
          }
        }
      }
      if (count > 0) edge_.store(true, std::memory_order_release);
    }
  }

  int epoll_;
  int stop_;
  int timer_;
  std::atomic<bool> edge_{true};
  std::atomic<bool> failed_{false};
  std::vector<int> watched_;
  std::thread thread_;
};

TPendingEvents::TPendingEvents(std::chrono::nanoseconds recheck)
    : recheck_(recheck), thread_(std::this_thread::get_id()) {
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // Qt's glib loop of the main thread runs on glib's default context.
  if (dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib") &&
      QCoreApplication::instance() != nullptr &&
      QCoreApplication::instance()->thread() == QThread::currentThread()) {
    watcher_ = TWatcher::Make();
  }
}

TPendingEvents::~TPendingEvents() = default;

void TPendingEvents::Process() {
  if (watcher_ == nullptr || std::this_thread::get_id() != thread_ || watcher_->Failed()) {
    ++full_iterations_;
    QCoreApplication::processEvents();
    return;
  }
  QCoreApplication::sendPostedEvents();
  if (!watcher_->TakeEdge()) return;
  ++full_iterations_;
  QCoreApplication::processEvents();
  Rearm();
}

void TPendingEvents::Rearm() {
  GMainContext* context = g_main_context_default();
  if (!g_main_context_acquire(context)) {
    watcher_->Raise();
    return;
  }
  // The loop's query after its iteration: the descriptors of every source,
  // and the timeout its last prepare found (0 when a source was ready then,
  // a zero timer say). Nothing is prepared here: a source found ready would
  // keep that mark and be dispatched twice by the next iteration.
  gint timeout = -1;
  std::vector<GPollFD> fds(8);
  for (;;) {
    const gint count = g_main_context_query(context, G_MAXINT, &timeout, fds.data(),
                                            static_cast<gint>(fds.size()));
    const bool fits = count <= static_cast<gint>(fds.size());
    fds.resize(static_cast<size_t>(count));
    if (fits) break;
  }
  g_main_context_release(context);
  // Watching a descriptor that is ready already raises the flag at once.
  const bool watched = watcher_->Watch(fds.data(), static_cast<int>(fds.size()));
  if (!watched || timeout == 0) {
    watcher_->Raise();
    return;
  }
  // The timeout counts from that prepare, before the dispatch: the recheck
  // bounds how late a timer can be.
  std::chrono::nanoseconds wait = recheck_;
  if (timeout > 0) wait = std::min(wait, std::chrono::nanoseconds(std::chrono::milliseconds(timeout)));
  watcher_->RaiseAfter(wait);
}

TPendingEvents& MainThreadEvents() {
  static TPendingEvents events;
  return events;
}

}  // namespace goniogrid::ui
