#pragma once

#include <cstdint>

#include "app/ui_facilities.h"

namespace cadenzo {

// A flow's hold on the list it fills, and its one test of whether it may go on:
// the window is still there and no flow started since has claimed the same
// list. A flow that finds itself ended touches nothing more: not the list, not
// 编辑框2, not the buttons, and it shows no further message. User-interface
// thread only.
class FlowClaim {
 public:
  FlowClaim(UiFacilities& ui, ListId list) : ui_(ui), list_(list), claim_(ui.List(list).Claim()) {}

  bool Ended() const { return ui_.WindowGone() || ListTaken(); }
  // A flow started since has claimed the list.
  bool ListTaken() const { return !ui_.List(list_).ClaimedBy(claim_); }
  ListId List() const { return list_; }

 private:
  UiFacilities& ui_;
  const ListId list_;
  const std::uint64_t claim_;
};

}  // namespace cadenzo
