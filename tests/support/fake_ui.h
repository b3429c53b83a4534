#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <optional>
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
    if (closed) Post(std::move(closed));
  }
  void ShowProgress(const Text& detail) override { progress_.push_back(detail); }
  void Post(std::function<void()> call) override {
    QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
  }

  const std::vector<Message>& Messages() const { return messages_; }
  // Every progress text shown, in order; "" where the caption went back to rest.
  const std::vector<Text>& Progress() const { return progress_; }

  // Runs for every message shown, after it has been logged and before the
  // user answers it.
  std::function<void(const Message&)> onMessage;

 private:
  std::vector<ReportList> lists_{ReportList(3), ReportList(4), ReportList(4)};
  std::map<EditBoxId, Text> edits_;
  std::map<ButtonId, bool> buttons_;
  std::vector<Message> messages_;
  std::vector<Text> progress_;
  QObject context_;
};

}  // namespace cadenzo::testing
