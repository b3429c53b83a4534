#pragma once

#include "app/flow_slots.h"
#include "scrape/scrape_ops.h"
#include "shell/shell_actions.h"

namespace cadenzo {

// The menu items and export buttons bound to the scraping flows of `context`,
// each flow run in `flows` on the list it fills.
ShellActions ScrapingActions(const FlowContext& context, FlowSlots& flows);

}  // namespace cadenzo
