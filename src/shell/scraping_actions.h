#pragma once

#include "app/flow_slots.h"
#include "scrape/address_export.h"
#include "scrape/scrape_ops.h"
#include "shell/shell_actions.h"

namespace cadenzo {

// The menu items and export buttons bound to the scraping flows of `context`,
// each flow run in `flows` on the list it fills; an export's confirmation
// names `exportPlace` as where it went.
ShellActions ScrapingActions(const FlowContext& context, FlowSlots& flows,
                             const Text& exportPlace = Text(kInProgramFolder));

}  // namespace cadenzo
