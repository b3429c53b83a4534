#include "scrape/duplicate_removal.h"

#include <functional>

#include "app/message_wait.h"
#include "scrape/duplicate_passes.h"

namespace cadenzo {
namespace {

using RowFinder =
    std::function<std::vector<int>(const std::vector<Text>& texts, std::stop_token stop)>;

std::vector<Text> ColumnTexts(const ReportList& list, int column) {
  std::vector<Text> texts;
  texts.reserve(static_cast<std::size_t>(list.RowCount()));
  for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.GetCell(row, column));
  return texts;
}

// `rows` ascending; deleting from the last keeps the others' indexes valid.
void DeleteRows(ReportList& list, const std::vector<int>& rows) {
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) list.DeleteRow(*row);
}

// The worker gets a copy of the texts and only works out which rows go; the
// list is read and changed on this thread alone. It is the flow's own while
// the worker works: a flow that would change it ends this one first.
Task<> DeleteRepeatedRows(UiFacilities& ui, ListId list, int column, RowFinder find) {
  WorkerWait<std::vector<int>> worker(ui, [texts = ColumnTexts(ui.List(list), column), find](
                                              std::stop_token stop) { return find(texts, stop); });
  DeleteRows(ui.List(list), co_await worker);
}

}  // namespace

std::vector<int> DuplicateRemovalWorker(AppState& state, const std::vector<Text>& titles,
                                        std::stop_token stop) {
  std::vector<int> doomed = DuplicateRowsToDelete(titles, stop);
  state.dedupeDone.store(true, std::memory_order_release);
  return doomed;
}

Task<> RemoveDuplicateRows(UiFacilities& ui, ListId list, int column) {
  return DeleteRepeatedRows(ui, list, column, &DuplicateRowsToDelete);
}

Task<> RemoveDuplicateSongs(AppState& state, UiFacilities& ui) {
  state.dedupeDone.store(false, std::memory_order_release);
  co_await DeleteRepeatedRows(ui, ListId::超级列表框2, 1,
                              [&state](const std::vector<Text>& titles, std::stop_token stop) {
                                return DuplicateRemovalWorker(state, titles, stop);
                              });
  co_await ShowMessage(ui, "去重复完成!", kStyleInformation, Text("提示"));
}

}  // namespace cadenzo
