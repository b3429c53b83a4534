#pragma once

#include <optional>
#include <utility>

#include "app/ui_facilities.h"
#include "app/ui_waits.h"

namespace cadenzo {

// The user has closed a message box. A flow ended meanwhile leaves the box to
// the user.
class [[nodiscard]] MessageWait : public wait_detail::WaitBase {
 public:
  MessageWait(UiFacilities& ui, Text text, int style, std::optional<Text> title)
      : ui_(ui), text_(std::move(text)), style_(style), title_(std::move(title)) {}

  void await_suspend(std::coroutine_handle<> awaiting) {
    ui_.OpenMessage(text_, style_, title_, ResumeLater(awaiting));
  }
  void await_resume() const noexcept {}

 private:
  UiFacilities& ui_;
  const Text text_;
  const int style_;
  const std::optional<Text> title_;
};

// Shows a box with an OK button and waits until the user closes it.
inline MessageWait ShowMessage(UiFacilities& ui, const Text& text, int style,
                               const std::optional<Text>& title = std::nullopt) {
  return MessageWait(ui, text, style, title);
}

}  // namespace cadenzo
