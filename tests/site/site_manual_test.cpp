// The manual page of cadenzo-site tells of exactly the options it takes, each
// with the value it takes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "site/site_options.h"

namespace cadenzo::site {
namespace {

using Spelling = std::pair<std::string, std::string>;

// The options the page describes: each stands at the start of a line of its
// own, in bold, followed by its value in italics, as "*--port* _PORT_".
std::set<Spelling> SpellingsOnThePage(const std::string& path) {
  std::set<Spelling> spellings;
  std::ifstream page(path);
  for (std::string line; std::getline(page, line);) {
    if (line.rfind("*--", 0) != 0) continue;
    const std::size_t nameEnd = line.find('*', 1);
    if (nameEnd == std::string::npos) continue;
    std::string value = line.substr(nameEnd + 1);
    if (value.size() > 3 && value.starts_with(" _") && value.ends_with('_')) {
      value = value.substr(2, value.size() - 3);
    }
    spellings.emplace(line.substr(1, nameEnd - 1), value);
  }
  return spellings;
}

TEST(SiteManualTest, DescribesEveryOptionTheProgramTakes) {
  std::set<Spelling> taken;
  for (const SiteOptionSpelling& spelling : kSiteOptionSpellings) {
    taken.emplace(spelling.name, spelling.value);
  }
  EXPECT_EQ(SpellingsOnThePage(CADENZO_SITE_MANUAL), taken) << CADENZO_SITE_MANUAL;
}

}  // namespace
}  // namespace cadenzo::site
