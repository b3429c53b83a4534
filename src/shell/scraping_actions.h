#pragma once

#include "app/flow_slots.h"
#include "scrape/address_export.h"
#include "scrape/scrape_ops.h"
#include "shell/shell_actions.h"

namespace cadenzo {

// The menu items and export buttons of the window `ui` bound to the scraping
// flows of `context`, each flow run in `flows` on the list it fills; an
// export's confirmation names `exportPlace` as where it went. The album is the
// one the right-click kept.
ShellActions ScrapingActions(const FlowContext& context, UiFacilities& ui, FlowSlots& flows,
                             const Text& exportPlace = Text(kInProgramFolder));

}  // namespace cadenzo
