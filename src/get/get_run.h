#pragma once

#include <string>
#include <vector>

#include "get/get_options.h"
#include "scrape/site_patterns.h"

namespace cadenzo {

// cadenzo-get as a whole: reads `arguments` (after the program's name, in
// UTF-8), runs what they ask against `site`, and gives the status to exit
// with: 0 all done, 1 some pages or outputs failed, 2 a wrong command, an
// unknown or ambiguous singer, or an archive in use, 128 and a signal's
// number when one ended the run (130 for Ctrl+C).
int CadenzoGet(const std::vector<std::string>& arguments, const SiteEndpoints& site);

// Runs what `options` ask.
int RunGet(const GetOptions& options, const SiteEndpoints& site);

}  // namespace cadenzo
