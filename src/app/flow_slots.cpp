#include "app/flow_slots.h"

namespace cadenzo {

void FlowSlots::Start(ListId list, Task<> flow) {
  // The old flow is destroyed before the new one takes its first step.
  Slot(list) = RunToEnd(std::move(flow), list);
  Slot(list).Start();
}

void FlowSlots::EndAll() {
  for (Task<>& slot : slots_) slot = Task<>();
}

Task<> FlowSlots::RunToEnd(Task<> flow, ListId list) {
  co_await flow;
  if (onFinished) onFinished(list);
}

}  // namespace cadenzo
