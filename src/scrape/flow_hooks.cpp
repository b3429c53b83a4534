#include "scrape/flow_hooks.h"

namespace cadenzo {

CallerHooks PageHooks(UiFacilities& ui, const FlowClaim& flow) {
  return {
      .lookAtWindow = [&ui] { ui.PumpEventsHoldingInput(); },
      .stop = [&flow] { return flow.Ended(); },
      .waitForEvents = {},
      .wakeUp = {},
  };
}

CallerHooks ProbeHooks(UiFacilities& ui, const FlowClaim& flow) {
  return {
      .lookAtWindow = [&ui] { ui.PumpEvents(); },
      .stop = [&flow] { return flow.Ended(); },
      .waitForEvents = [&ui](std::chrono::milliseconds timeout) { ui.WaitForEvents(timeout); },
      .wakeUp = [&ui] { ui.WakeUp(); },
  };
}

}  // namespace cadenzo
