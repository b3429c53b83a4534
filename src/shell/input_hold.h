#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

class QEvent;

namespace cadenzo {

// While a flow waits on the network the window must keep painting and must
// close when asked, yet no handler may start in the middle of the flow's step.
// InputHold runs the waiting window events with user input (mouse, keys,
// shortcuts, wheel, touch, input methods) and handler routines taken aside, and hands them on
// later in the order they came. Once anything is held, later input is held
// behind it until the release, so that nothing overtakes it; while held
// handlers run, their own menus and boxes take input as usual.
class InputHold : public QObject {
 public:
  explicit InputHold(QObject* parent = nullptr);
  ~InputHold() override;

  // Runs the window events already waiting, holding input and routines.
  void PumpHoldingInput();
  // Runs `routine` now, or holds it behind what is held.
  void RunOrHold(std::function<void()> routine);
  // Hands on everything held, in order, each to its end. Whatever the held
  // handlers let run may release the rest; nothing runs twice.
  void ReleaseHeld();

  bool Holding() const { return pumping_ || (!held_.empty() && releasing_ == 0); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;  // or, when null, a routine
    std::function<void()> routine;
  };

  void HoldEvent(QObject* receiver, const QEvent& event);
  // Makes sure what is held is released once nothing is pumped with input held,
  // even when no flow asks for it.
  void ScheduleRelease();

  std::deque<Held> held_;
  bool pumping_ = false;
  int releasing_ = 0;
  bool releaseScheduled_ = false;
};

}  // namespace cadenzo
