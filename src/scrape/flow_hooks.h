#pragma once

#include "scrape/flow_claim.h"
#include "web/caller_hooks.h"

namespace cadenzo {

// What a flow's fetches may do with the window while they wait, and when they
// give up: once the window is gone or a newer flow has taken the flow's list.

// A page on its way: the window paints and can be closed, and user input waits
// for the flow's next step.
CallerHooks PageHooks(UiFacilities& ui, const FlowClaim& flow);

// The first page of a list, fetched on a worker thread: the window's thread
// sleeps until an event comes and runs every event, handlers of other controls
// included.
CallerHooks ProbeHooks(UiFacilities& ui, const FlowClaim& flow);

}  // namespace cadenzo
