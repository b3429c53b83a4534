#pragma once

#include <functional>
#include <optional>

#include "app/call_poster.h"
#include "app/message_styles.h"
#include "app/report_list.h"
#include "text/text.h"

namespace cadenzo {

// The window's controls that the scraping flows reach, by their names.
enum class ListId { 超级列表框1, 超级列表框2, 超级列表框3 };
enum class EditBoxId { 编辑框1, 编辑框2 };
enum class ButtonId { 按钮所有歌曲, 按钮专辑歌曲 };

// What the window's side of the flows (ui_flow_host.h) and its handlers ask
// of the window. Everything but Post is called on the user-interface thread
// only. Nothing here waits: what has to wait for the user or for a worker
// awaits it (ui_waits.h, message_wait.h), and the window's one event loop runs meanwhile. The
// Qt window implements it; tests implement it without widgets.
class UiFacilities : public CallPoster {
 public:
  virtual ReportList& List(ListId list) = 0;
  virtual Text EditText(EditBoxId box) const = 0;
  virtual void SetEditText(EditBoxId box, const Text& text) = 0;
  virtual void SetButtonEnabled(ButtonId button, bool enabled) = 0;

  // Opens a box with an OK button that keeps input from the window until the
  // user closes it, and returns at once; "信息：" is the title when none is
  // given. `closed`, when given, runs once the user has closed the box, never
  // inside this call.
  virtual void OpenMessage(const Text& text, int style, const std::optional<Text>& title,
                           std::function<void()> closed) = 0;
  // Opens a box that nothing waits on.
  void TellUser(const Text& text, int style, const std::optional<Text>& title = std::nullopt) {
    OpenMessage(text, style, title, {});
  }
  // Tells the user what a running flow is doing, in the window's caption; the
  // empty text puts the caption back at rest.
  virtual void ShowProgress(const Text& detail) = 0;
};

}  // namespace cadenzo
