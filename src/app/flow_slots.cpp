#include "app/flow_slots.h"

namespace cadenzo {

void FlowSlots::Start(ListId list, Task<> flow) {
  // The old flow is ended before the new one takes its first step.
  Clear(list);
  Slot(list) = RunToEnd(std::move(flow), list);
  Slot(list).Start();
}

void FlowSlots::EndAll() {
  for (const ListId list : {ListId::超级列表框1, ListId::超级列表框2, ListId::超级列表框3}) {
    Clear(list);
  }
}

void FlowSlots::Clear(ListId list) {
  if (tellingCalls_ == 0) told_.clear();
  bool*& telling = telling_[Index(list)];
  if (telling == nullptr) {
    Slot(list) = Task<>();
    return;
  }
  // Destroying the frame would pull it from under the call it is in.
  *telling = true;
  telling = nullptr;
  told_.push_back(std::move(Slot(list)));
}

Task<> FlowSlots::RunToEnd(Task<> flow, ListId list) {
  co_await flow;
  if (!onFinished) co_return;
  bool takenOut = false;
  telling_[Index(list)] = &takenOut;
  ++tellingCalls_;
  onFinished(list);
  --tellingCalls_;
  if (!takenOut) telling_[Index(list)] = nullptr;
}

}  // namespace cadenzo
