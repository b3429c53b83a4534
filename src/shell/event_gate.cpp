#include "shell/event_gate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <future>
#include <thread>

namespace cadenzo {

EventGate::EventGate()
    : thread_(QThread::currentThread()), dispatcher_(QAbstractEventDispatcher::instance()) {}

bool EventGate::OnItsThread() const {
  return QThread::currentThread() == thread_;
}

// processEvents never acts on a request to end the loop; that waits for exec().
void EventGate::Pump() {
  if (!OnItsThread()) return;
  hold_.ReleaseHeld();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventGate::PumpHoldingInput() {
  if (!OnItsThread()) return;
  hold_.PumpHoldingInput();
}

// Qt cannot wait for an event without handling it, so the events that end the
// wait are run here, as Pump would run them. A timer ends the sleep when no
// event does.
void EventGate::WaitForEvents(std::chrono::milliseconds timeout) {
  if (!OnItsThread()) return;
  hold_.ReleaseHeld();
  if (timeout <= std::chrono::milliseconds::zero()) return;
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  deadline.start(timeout);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void EventGate::DelayWithEvents(int milliseconds) {
  if (milliseconds <= 0) return;
  // "More than" the time given: the deadline is the millisecond after it.
  const QDeadlineTimer deadline(milliseconds + 1, Qt::PreciseTimer);
  if (!OnItsThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(deadline.remainingTime()));
    return;
  }
  while (!deadline.hasExpired()) {
    WaitForEvents(std::chrono::milliseconds(deadline.remainingTime()));
  }
}

void EventGate::RunOnUiThread(const std::function<void()>& call) {
  if (OnItsThread()) {
    call();
    return;
  }
  std::promise<void> done;
  QMetaObject::invokeMethod(
      &hold_,
      [this, &call, &done] {
        hold_.RunOrHold([&call, &done] {
          call();
          done.set_value();
        });
      },
      Qt::QueuedConnection);
  done.get_future().wait();
}

void EventGate::WakeUp() {
  dispatcher_->wakeUp();
}

}  // namespace cadenzo
