#pragma once

#include <array>
#include <functional>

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

  // Runs when a flow has run to its end, not when it was ended. It must not
  // start or end a flow itself.
  std::function<void(ListId)> onFinished;

 private:
  Task<> RunToEnd(Task<> flow, ListId list);
  Task<>& Slot(ListId list) { return slots_[static_cast<std::size_t>(list)]; }
  const Task<>& Slot(ListId list) const { return slots_[static_cast<std::size_t>(list)]; }

  std::array<Task<>, 3> slots_;
};

}  // namespace cadenzo
