#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "app/ui_facilities.h"

namespace cadenzo::testing {

// The window's facilities without a window: three lists, two edit boxes, two
// buttons and a log of the messages shown, each answered on the event loop's
// next turn as a quick user would. Posted calls run on the Qt event loop of
// the thread that made it, and are dropped once it is gone.
class FakeUi : public UiFacilities {
 public:
  struct Message {
    Text text;
    int style;
    std::optional<Text> title;
  };

  ReportList& List(ListId list) override { return lists_.at(static_cast<int>(list)); }
  Text EditText(EditBoxId box) const override {
    const auto it = edits_.find(box);
    return it == edits_.end() ? Text() : it->second;
  }
  void SetEditText(EditBoxId box, const Text& text) override { edits_[box] = text; }
  void SetButtonEnabled(ButtonId button, bool enabled) override { buttons_[button] = enabled; }
  bool ButtonEnabled(ButtonId button) const {
    const auto it = buttons_.find(button);
    return it != buttons_.end() && it->second;
  }

  void OpenMessage(const Text& text, int style, const std::optional<Text>& title,
                   std::function<void()> closed) override {
    messages_.push_back({text, style, title});
    if (onMessage) onMessage(messages_.back());
    if (!closed) return;
    if (holdBoxes) {
      held_.push_back(std::move(closed));
    } else {
      Post(std::move(closed));
    }
  }
  // While set, the user leaves every box open, until AnswerHeldBoxes.
  bool holdBoxes = false;
  void AnswerHeldBoxes() {
    for (std::function<void()>& closed : std::exchange(held_, {})) Post(std::move(closed));
  }
  void ShowProgress(const Text& detail) override { progress_.push_back(detail); }
  // The calls wait in a queue of its own, which hands them over under a lock
  // the thread sanitizer sees; the event loop is only told to look, by an
  // event nothing of ours reads. (Qt hands its events over by means the
  // sanitizer cannot see, so a call or functor it carried from a worker
  // would look raced.)
  void Post(std::function<void()> call) override {
    {
      std::lock_guard lock(mutex_);
      posted_.push_back(std::move(call));
    }
    QCoreApplication::postEvent(&waker_, new QEvent(QEvent::User));
  }

  const std::vector<Message>& Messages() const { return messages_; }
  // Every progress text shown, in order; "" where the caption went back to rest.
  const std::vector<Text>& Progress() const { return progress_; }

  // Runs for every message shown, after it has been logged and before the
  // user answers it.
  std::function<void(const Message&)> onMessage;

 private:
  void RunPosted() {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex_);
      if (posted_.empty()) return;
      call = std::move(posted_.front());
      posted_.pop_front();
    }
    call();
  }

  std::vector<ReportList> lists_{ReportList(3), ReportList(4), ReportList(4)};
  std::map<EditBoxId, Text> edits_;
  std::map<ButtonId, bool> buttons_;
  std::vector<Message> messages_;
  std::vector<Text> progress_;
  std::vector<std::function<void()>> held_;
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;

  // Runs a posted call for each event it gets.
  class Waker : public QObject {
   public:
    explicit Waker(FakeUi& ui) : ui_(ui) {}
    bool event(QEvent* event) override {
      ui_.RunPosted();
      return QObject::event(event);
    }

   private:
    FakeUi& ui_;
  };
  // Last: gone first, with the events still queued to it.
  Waker waker_{*this};
};

}  // namespace cadenzo::testing
