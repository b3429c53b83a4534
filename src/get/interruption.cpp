#include "get/interruption.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <utility>

namespace cadenzo {
namespace {

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

}  // namespace

// The signals come as reads of a descriptor the loop watches, so no handler
// runs between two steps of the program; blocked before any thread starts,
// they reach no other thread.
Interruption::Interruption(PollLoop& loop, std::function<void()> windDown)
    : loop_(loop), windDown_(std::move(windDown)) {
  std::signal(SIGPIPE, SIG_IGN);
  const sigset_t signals = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signals_ = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signals_ < 0) return;
  loop_.WatchReadable(signals_, [this] {
    signalfd_siginfo received{};
    while (::read(signals_, &received, sizeof received) == sizeof received) {
      Interrupted(128 + static_cast<int>(received.ssi_signo));
    }
  });
}

void Interruption::Interrupted(int status) {
  if (status_ != 0) {
    loop_.Stop();
    return;
  }
  status_ = status;
  windDown_();
}

Interruption::~Interruption() {
  if (signals_ < 0) return;
  loop_.StopWatching(signals_);
  ::close(signals_);
}

int Interruption::Status() const {
  return status_;
}

}  // namespace cadenzo
