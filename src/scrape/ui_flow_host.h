#pragma once

#include "app/app_state.h"
#include "app/flow_host.h"
#include "app/ui_facilities.h"

namespace cadenzo {

// The flows as the window shows them, through its facilities: the singers in
// 超级列表框1, a singer's songs or albums in 超级列表框2, an album's songs in
// 超级列表框3, each row as it is listed; a song list's name in 编辑框2; the
// export buttons off while a singer's list fills and on for the list it
// leaves; the flow's words in message boxes it waits on, and its progress in
// the caption. Each song's download page is fetched as it is listed, and
// repeated titles go at the end, on a worker. Wants every song.
class UiFlowHost : public FlowHost {
 public:
  UiFlowHost(AppState& state, UiFacilities& ui) : state_(state), ui_(ui) {}

  Text Keyword() const override { return ui_.EditText(EditBoxId::编辑框1); }
  void Begin(Listing listing) override;
  void Name(Listing listing, const Text& name) override;
  void Counted(Listing, int) override {}
  void Clear(Listing listing) override { List(listing).DeleteAllRows(); }
  void Add(Listing listing, const ListedRow& row) override;
  void SetAddress(Listing listing, int number, const Text& address) override;
  void Finish(Listing listing) override;
  Task<> Tell(Text text, int style, std::optional<Text> title) override;
  void ShowProgress(const Text& detail) override { ui_.ShowProgress(detail); }
  void PageCame(const PageOutcome&) override {}
  bool ListsBeforeResolving() const override { return false; }
  Task<> RemoveRepeatedTitles(Listing listing) override;
  bool Wants(const Text&) const override { return true; }
  bool KeepsFetching() const override { return true; }
  void Post(std::function<void()> call) override { ui_.Post(std::move(call)); }

 private:
  ReportList& List(Listing listing);

  AppState& state_;
  UiFacilities& ui_;
};

}  // namespace cadenzo
