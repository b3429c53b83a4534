#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "get/interruption.h"

namespace cadenzo {
namespace {

// Windows calls a console's handler on a thread of its own, with nothing of
// the program's: this is how it finds the run it ends.
std::atomic<Interruption*> running{nullptr};
std::atomic<int> endingStatus{0};
std::atomic<bool> runEnded{false};

constexpr int kCtrlCStatus = 130;   // as SIGINT
constexpr int kHangUpStatus = 129;  // as SIGHUP, for a closed console
constexpr std::chrono::seconds kLongestCloseWait{4};

BOOL WINAPI EndRun(DWORD event) {
  const bool closing = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
  if (Interruption* interruption = running.load()) {
    interruption->Interrupted(closing ? kHangUpStatus : kCtrlCStatus);
  }
  // Windows ends the process once this returns from a closed console: the
  // run is given a moment to end its flows first.
  const auto deadline = std::chrono::steady_clock::now() + kLongestCloseWait;
  while (closing && !runEnded && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return TRUE;
}

}  // namespace

Interruption::Interruption(PollLoop& loop, std::function<void()> windDown)
    : loop_(loop), windDown_(std::move(windDown)) {
  running = this;
  SetConsoleCtrlHandler(EndRun, TRUE);
}

Interruption::~Interruption() {
  running = nullptr;
  runEnded = true;
}

// On the handler's thread: the loop winds down on its own.
void Interruption::Interrupted(int status) {
  int none = 0;
  if (!endingStatus.compare_exchange_strong(none, status)) {
    loop_.Stop();
    return;
  }
  loop_.Post(windDown_);
}

int Interruption::Status() const {
  return endingStatus;
}

}  // namespace cadenzo
