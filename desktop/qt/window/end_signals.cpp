/*
 * Carries SIGINT, SIGTERM and SIGHUP through an eventfd to Qt's event loop, where the given
 * function may do what a signal handler may not.
 */
#include "desktop/qt/window/end_signals.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <csignal>

namespace velmix {
namespace {

/// Never closed, since a handler may be running on any thread.
const int kArrivals = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

void NoteArrival(int) {
  const int interrupted = errno;
  eventfd_write(kArrivals, 1);
  errno = interrupted;
}

void Install(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // After one arrival the default action returns, so a second Ctrl+C ends a program that hangs.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

EndSignals::EndSignals(const std::function<void()>& handler) : notifier_(kArrivals, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [handler] {
    // Reading resets the count, or the notifier would fire again.
    if (eventfd_t count = 0; eventfd_read(kArrivals, &count) == 0) handler();
  });
  Install(NoteArrival);
}

EndSignals::~EndSignals() { Install(SIG_DFL); }

}  // namespace velmix
