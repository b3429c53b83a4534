// The export is opened where its user opens it: in a browser, here headless
// Chromium with scripts allowed. A catalogue whose titles and addresses carry
// markup gives an export that runs no script, gets no element or attribute
// from the data, and whose links show their titles and lead where the site's
// download pages said.
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "flow_harness.h"
#include "scrape/address_export.h"
#include "scrape/scrape_ops.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;
using testing::CatalogueFixture;

struct BrowserCase {
  const char* id;
  Text title;    // the link text on the song list page (GBK literal)
  Text address;  // the link target on the download page
  const char8_t* shownTitle;
  std::string hrefAfterRoot;  // the link's target, after the site root
};

const BrowserCase kRows[] = {
    {"1", "初见<script>document.title='pwned'</script>", "/mp3/1.mp3",
     u8"初见<script>document.title='pwned'</script>", "/mp3/1.mp3"},
    {"2", "天台", "/mp3/2.mp3 onclick=alert(1) x=", u8"天台", "/mp3/2.mp3%20onclick=alert(1)%20x="},
    {"3", "夜曲", "/a><script>document.title='pwned'</script><a href=/b", u8"夜曲",
     "/a%3E%3Cscript%3Edocument.title=%27pwned%27%3C/script%3E%3Ca%20href=/b"},
    {"4", "Night Drive", "/down/Night Drive.mp3", u8"Night Drive", "/down/Night%20Drive.mp3"},
    {"5", "雨&amp;雪 <img src=x onerror=\"document.title='pwned'\">", "/mp3/\"q'u`o\t.mp3",
     u8"雨&雪 <img src=x onerror=\"document.title='pwned'\">", "/mp3/%22q%27u%60o%09.mp3"},
    {"6", "半夏", "/mp3/1001/310007.mp3", u8"半夏", "/mp3/1001/310007.mp3"},
};

// One tag of the DOM as Chromium serialises it: attribute values in double
// quotes, text and values with &, <, > and " written as entities.
struct Tag {
  std::string name;  // "/a" for a closing tag
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string textAfter;
};

std::string Unescaped(std::string text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\u00A0"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : kEntities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::strlen(entity), character);
    }
  }
  return text;
}

std::vector<Tag> Tags(const std::string& dom) {
  static const boost::regex kTag("<(/?[a-z0-9]+)([^>]*)>([^<]*)");
  static const boost::regex kAttribute(" ([^ =]+)=\"([^\"]*)\"");
  std::vector<Tag> tags;
  for (boost::sregex_iterator tag(dom.begin(), dom.end(), kTag), end; tag != end; ++tag) {
    Tag parsed{(*tag)[1], {}, Unescaped((*tag)[3])};
    const std::string attributes = (*tag)[2];
    for (boost::sregex_iterator a(attributes.begin(), attributes.end(), kAttribute); a != end;
         ++a) {
      parsed.attributes.emplace_back((*a)[1], Unescaped((*a)[2]));
    }
    tags.push_back(std::move(parsed));
  }
  return tags;
}

// The DOM of the page once it has loaded and its scripts, if any, have run.
std::string DomInChromium(const fs::path& page, const fs::path& profile) {
  const std::string command =
      CADENZO_CHROMIUM
      " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
      " --disable-background-networking --disable-component-update --disable-sync"
      " --lang=zh-CN --virtual-time-budget=2000 --user-data-dir=" +
      profile.string() + " --dump-dom file://" + page.string() + " 2>/dev/null";
  std::string dom;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return dom;
  char chunk[4096];
  while (const std::size_t size = std::fread(chunk, 1, sizeof chunk, pipe)) dom.append(chunk, size);
  ::pclose(pipe);
  return dom;
}

class ExportInBrowserTest : public ::testing::Test {
 protected:
  ExportInBrowserTest() : originalDirectory_(fs::current_path()) {
    fs::current_path(folder_.Path());
  }
  ~ExportInBrowserTest() override { fs::current_path(originalDirectory_); }

  // The catalogue's singer, with one page of the rows above, listed and
  // exported as a user does.
  void ListAndExport() {
    Text entries;
    for (const BrowserCase& row : kRows) {
      entries += testing::SongEntry(catalogue_.Site().root, row.id, "x", row.title);
      catalogue_.AddDownloadPage(row.id, row.address);
    }
    const std::string probe = CatalogueFixture::SongListTarget("66");
    catalogue_.AddPage(probe, testing::SongListPage("标记", testing::Pager("1"), ""));
    catalogue_.AddPage(CatalogueFixture::PageTarget(probe, 1),
                       testing::SongListPage("标记", testing::Pager("1"), entries));
    run_.state.singerId = "66";
    ASSERT_TRUE(run_.Run(FetchSingerSongs(run_.Context())));
    ExportAddressList(run_.state, run_.ui, ListId::超级列表框2, catalogue_.Site());
  }

  testing::ScratchFolder folder_{"cadenzo-export-in-browser"};
  testing::ScratchFolder profile_{"cadenzo-chromium-profile"};
  fs::path originalDirectory_;
  CatalogueFixture catalogue_;
  testing::FlowHarness run_{catalogue_.Site()};
};

TEST_F(ExportInBrowserTest, RunsNoScriptAndEachLinkShowsItsTitleAndLeadsToItsAddress) {
  ListAndExport();
  ASSERT_EQ(run_.ui.List(ListId::超级列表框2).RowCount(), static_cast<int>(std::size(kRows)));
  ASSERT_TRUE(fs::exists(folder_ / u8"标记.html"));

  const std::vector<Tag> tags = Tags(DomInChromium(folder_ / u8"标记.html", profile_.Path()));

  std::vector<std::string> names;
  for (const Tag& tag : tags) names.push_back(tag.name);
  std::vector<std::string> expectedNames = {"html", "head", "/head", "body"};
  for (std::size_t row = 0; row < std::size(kRows); ++row) {
    expectedNames.insert(expectedNames.end(), {"pre", "a", "/a", "/pre"});
  }
  expectedNames.insert(expectedNames.end(), {"/body", "/html"});
  ASSERT_EQ(names, expectedNames);

  std::size_t row = 0;
  for (const Tag& tag : tags) {
    if (tag.name != "a") continue;
    const BrowserCase& expected = kRows[row++];
    SCOPED_TRACE(expected.id);
    EXPECT_EQ(tag.attributes, (std::vector<std::pair<std::string, std::string>>{
                                  {"href", catalogue_.Site().root + expected.hrefAfterRoot},
                                  {"target", "_blank"}}));
    EXPECT_EQ(tag.textAfter, reinterpret_cast<const char*>(expected.shownTitle));
  }
}

}  // namespace
}  // namespace cadenzo
