#include "cli/windows_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <thread>

namespace goniogrid::cli {
namespace {

// One console stream: its descriptor writes into a pipe, whose bytes a
// thread hands on to the console.
struct TConsoleRelay {
  HANDLE Console = nullptr;
  int ReadEnd = -1;
  std::thread Thread;
};

TConsoleRelay relays[2];

void Relay(TConsoleRelay& relay) {
  std::string pending;
  char buffer[4096];
  for (;;) {
    const int n = ::_read(relay.ReadEnd, buffer, sizeof buffer);
    if (n <= 0) break;
    const std::u16string text = TakeUtf8(pending, std::string_view(buffer, static_cast<size_t>(n)));
    DWORD written = 0;
    if (!text.empty())
      ::WriteConsoleW(relay.Console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
  if (!pending.empty()) {
    DWORD written = 0;
    ::WriteConsoleW(relay.Console, L"\uFFFD", 1, &written, nullptr);
  }
  ::_close(relay.ReadEnd);
}

void RouteToConsole(int fd, DWORD handle_id, TConsoleRelay& relay) {
  const HANDLE console = ::GetStdHandle(handle_id);
  DWORD mode = 0;
  if (console == nullptr || console == INVALID_HANDLE_VALUE || !::GetConsoleMode(console, &mode))
    return;
  // A handle of the console's own: _dup2 closes the stream's.
  HANDLE own = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), console, ::GetCurrentProcess(), &own, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
    return;
  int ends[2];
  if (::_pipe(ends, 1 << 16, _O_BINARY | _O_NOINHERIT) != 0) {
    ::CloseHandle(own);
    return;
  }
  if (::_dup2(ends[1], fd) != 0) {
    ::_close(ends[0]);
    ::_close(ends[1]);
    ::CloseHandle(own);
    return;
  }
  ::_close(ends[1]);
  relay.Console = own;
  relay.ReadEnd = ends[0];
  relay.Thread = std::thread(Relay, std::ref(relay));
}

}  // namespace

void SetUpStandardStreams() {
  (void)::_setmode(0, _O_BINARY);
  (void)::_setmode(1, _O_BINARY);
  (void)::_setmode(2, _O_BINARY);
  RouteToConsole(1, STD_OUTPUT_HANDLE, relays[0]);
  RouteToConsole(2, STD_ERROR_HANDLE, relays[1]);
}

void FlushConsoles() {
  (void)std::fflush(stdout);
  (void)std::fflush(stderr);
  for (int i = 0; i < 2; ++i) {
    if (!relays[i].Thread.joinable()) continue;
    // Closing the stream's descriptor ends the pipe; the thread then writes
    // the rest and stops.
    ::_close(i + 1);
    relays[i].Thread.join();
  }
}

}  // namespace goniogrid::cli
