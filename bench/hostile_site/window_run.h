#pragma once

#include <filesystem>
#include <string>

#include "hostile_cases.h"

namespace cadenzo::bench {

// Runs one case in this process through the real window against the site at
// `siteRoot`, whose singer index lies in `indexDir`, and prints what it saw as
// "key value" lines: "started-ns", "closed-ns" and "ended-ns" (steady clock),
// "rows" and "longest-stall-ms", the longest time the window ran no event.
int RunCaseInWindow(const HostileCase& hostileCase, const std::string& siteRoot,
                    const std::filesystem::path& indexDir, int argc, char** argv);

}  // namespace cadenzo::bench
