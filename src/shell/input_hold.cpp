#include "shell/input_hold.h"

#include <QCoreApplication>
#include <QEvent>

namespace cadenzo {
namespace {

// Input reaches the program's windows first (the window then hands it to a
// widget, makes a context menu of it, and so on), so holding it there holds
// all it would lead to. Input methods send their text to the focused widget
// directly, and a key that is a shortcut goes to its shortcut before any
// window sees it. The query whether the focused widget wants such a key for
// itself is answered at once: it runs no handler.
bool IsUserInput(const QObject& receiver, const QEvent& event) {
  switch (event.type()) {
    case QEvent::InputMethod:
    case QEvent::Shortcut:
      return true;
    case QEvent::ShortcutOverride:
      return false;
    default:
      return receiver.isWindowType() && event.isInputEvent();
  }
}

}  // namespace

InputHold::InputHold(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

void InputHold::PumpHoldingInput() {
  const bool outer = !pumping_;
  pumping_ = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (outer) pumping_ = false;
  if (!held_.empty()) ScheduleRelease();
}

void InputHold::RunOrHold(std::function<void()> routine) {
  if (!Holding()) {
    routine();
    return;
  }
  held_.push_back({nullptr, nullptr, std::move(routine)});
  if (!pumping_) ScheduleRelease();
}

void InputHold::ReleaseHeld() {
  if (pumping_) return;
  ++releasing_;
  while (!held_.empty()) {
    Held next = std::move(held_.front());
    held_.pop_front();
    if (next.event == nullptr) {
      next.routine();
    } else if (next.receiver != nullptr) {
      QCoreApplication::sendEvent(next.receiver, next.event.get());
    }
  }
  --releasing_;
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
  if (!Holding() || !IsUserInput(*watched, *event)) return false;
  HoldEvent(watched, *event);
  return true;
}

// A run of pointer moves to the same window needs only its last one.
void InputHold::HoldEvent(QObject* receiver, const QEvent& event) {
  if (event.type() == QEvent::MouseMove && !held_.empty()) {
    Held& last = held_.back();
    if (last.event != nullptr && last.event->type() == QEvent::MouseMove &&
        last.receiver == receiver) {
      last.event.reset(event.clone());
      return;
    }
  }
  held_.push_back({receiver, std::unique_ptr<QEvent>(event.clone()), {}});
}

void InputHold::ScheduleRelease() {
  if (releaseScheduled_) return;
  releaseScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        releaseScheduled_ = false;
        if (pumping_) return;
        ReleaseHeld();
      },
      Qt::QueuedConnection);
}

}  // namespace cadenzo
