#pragma once

#include <QAbstractEventDispatcher>
#include <chrono>
#include <functional>

#include "shell/input_hold.h"

class QThread;

namespace cadenzo {

// The one place that decides when the window's events run while a handler or
// a flow is in progress: all of them, all but user input, none until one comes
// or a time is up, and a worker's call carried out on the window's thread. User
// input held back while a page comes is handed on, in order, the next time
// events run in full. Every wait sleeps in the event loop; none spins.
// Everything but RunOnUiThread and WakeUp belongs to the thread that made it.
class EventGate {
 public:
  EventGate();

  // Runs every event already waiting, each to its end, held input first. A
  // request to end the event loop is left waiting. Elsewhere than on the
  // window's thread, returns at once.
  void Pump();
  // Runs the events already waiting but user input and handler routines,
  // which are held, in order, for the next full run.
  void PumpHoldingInput();
  // Sleeps until an event comes, WakeUp is called or `timeout` has passed,
  // running the events that ended the sleep.
  void WaitForEvents(std::chrono::milliseconds timeout);
  // Runs events as they come until more than `milliseconds` have passed,
  // sleeping while none comes; returns at once for 0 or less.
  void DelayWithEvents(int milliseconds);
  // Runs `call` on the window's thread, like a handler: after held input, and
  // held itself while input is. Returns once it has run. Must not be called
  // from a thread the window's thread is blocked on.
  void RunOnUiThread(const std::function<void()>& call);
  // Any thread: ends a WaitForEvents early.
  void WakeUp();

  // Runs `routine` now, or holds it behind held input (a menu item's routine).
  void RunOrHold(std::function<void()> routine) { hold_.RunOrHold(std::move(routine)); }
  // Hands on held input before something else takes the event loop over, such
  // as a modal box.
  void ReleaseHeld() { hold_.ReleaseHeld(); }

 private:
  bool OnItsThread() const;

  QThread* const thread_;
  QAbstractEventDispatcher* const dispatcher_;
  InputHold hold_;
};

}  // namespace cadenzo
