#pragma once

#include <stop_token>
#include <vector>

#include "app/app_state.h"
#include "app/task.h"
#include "app/ui_facilities.h"

namespace cadenzo {

// The window's removal of the rows of 超级列表框2 whose titles repeat, then
// "去重复完成!". `dedupeDone` is false while its worker works out which rows go.
Task<> RemoveDuplicateSongs(AppState& state, UiFacilities& ui);

// The worker's routine: the rows whose titles repeat, then `dedupeDone` set.
// Gives up with no rows once `stop` is asked for.
std::vector<int> DuplicateRemovalWorker(AppState& state, const std::vector<Text>& titles,
                                        std::stop_token stop);

// Deletes the rows whose text in `column` repeats another row's, keeping the
// rows the step-by-step passes keep: a worker works them out, and this thread
// deletes them.
Task<> RemoveDuplicateRows(UiFacilities& ui, ListId list, int column);

}  // namespace cadenzo
