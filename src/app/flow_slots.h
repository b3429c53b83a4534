#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/task.h"
#include "app/ui_facilities.h"

namespace cadenzo {

// The flows the window runs, one per list: the search on 超级列表框1, the
// singer's songs or albums on 超级列表框2, an album's songs on 超级列表框3.
// Flows on different lists run side by side; a flow started on a list ends the
// one that was filling it, where it waits, so that the list holds what the
// newest flow alone gives. User-interface thread only.
class FlowSlots {
 public:
  FlowSlots() = default;
  FlowSlots(const FlowSlots&) = delete;
  FlowSlots& operator=(const FlowSlots&) = delete;
  ~FlowSlots() { EndAll(); }

  // Ends the flow on `list`, then runs `flow` there until its first wait.
  void Start(ListId list, Task<> flow);
  // Ends every flow: the window is going.
  void EndAll();
  bool Running(ListId list) const { return !Slot(list).Done(); }

  // Runs when a flow has run to its end, not when it was ended. It may start
  // and end flows, the next of a queue on the same list too.
  std::function<void(ListId)> onFinished;

 private:
  Task<> RunToEnd(Task<> flow, ListId list);
  // Ends the flow on `list`. A slot whose frame is still telling onFinished
  // of its end is kept until that call has returned.
  void Clear(ListId list);
  Task<>& Slot(ListId list) { return slots_[Index(list)]; }
  const Task<>& Slot(ListId list) const { return slots_[Index(list)]; }
  static std::size_t Index(ListId list) { return static_cast<std::size_t>(list); }

  std::array<Task<>, 3> slots_;
  // Per list, set while the flow in its slot runs onFinished: the frame's own
  // note that it was taken out of the slot.
  std::array<bool*, 3> telling_{};
  int tellingCalls_ = 0;
  // Frames taken out of their slots while they ran onFinished; gone once no
  // onFinished runs.
  std::vector<Task<>> told_;
};

}  // namespace cadenzo
