// The export is opened where its user opens it: in a browser, here headless
// Chromium with scripts allowed. A catalogue whose titles and addresses carry
// markup gives an export that runs no script, gets no element or attribute
// from the data, and whose links show their titles and lead where the site's
// download pages said.
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <cctype>
#include <cstdio>
#include <fstream>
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
    // The download page's own UTF-8 bytes, in an export the browser reads as GBK.
    {"7", "夜行", "/down/\xE5\xA4\x9C\xE8\xA1\x8C.mp3", u8"夜行", "/down/%E5%A4%9C%E8%A1%8C.mp3"},
    // Addresses that do not start at the root: joined straight to it, one
    // would end in the root's port and the other move to another host.
    {"8", "相对", "down/8.mp3", u8"相对", "/down/8.mp3"},
    {"9", "别处", "@other.example/x", u8"别处", "/@other.example/x"},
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
std::string DomInChromium(const fs::path& page, const fs::path& profile,
                          const std::string& flags = "") {
  const std::string command =
      CADENZO_CHROMIUM
      " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
      " --disable-background-networking --disable-component-update --disable-sync"
      " --lang=zh-CN --virtual-time-budget=2000 " +
      flags + " --user-data-dir=" + profile.string() + " --dump-dom file://" + page.string() +
      " 2>/dev/null";
  std::string dom;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return dom;
  char chunk[4096];
  while (const std::size_t size = std::fread(chunk, 1, sizeof chunk, pipe)) dom.append(chunk, size);
  ::pclose(pipe);
  return dom;
}

// Every byte but ASCII letters, digits and "." as "%XX".
std::string PercentEncoded(const std::string& bytes) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80 && (std::isalnum(value) || byte == '.')) {
      encoded += byte;
    } else {
      encoded += {'%', kHexDigits[value >> 4], kHexDigits[value & 0xF]};
    }
  }
  return encoded;
}

// Each "%XX" as the byte it stands for.
std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 2 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[at + 2]))) {
      decoded += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      decoded += text[at];
    }
  }
  return decoded;
}

// A link as the browser resolved it in the loaded export.
struct ResolvedLink {
  std::string origin;  // "http://host:port"
  std::string rest;    // path, query and fragment, percent-encoded as the browser sends them
  std::string text;
};

// A page beside the export loads it into a frame and lists its links; Chromium
// lets frames of file pages look into each other only when told so. The page
// is ASCII and names no code page, so the export in its frame is read as the
// export alone is.
std::vector<ResolvedLink> LinksResolvedInChromium(const fs::path& exportFile,
                                                  const fs::path& profile) {
  const fs::path lister = exportFile.parent_path() / "links.html";
  std::ofstream(lister) << R"(<!DOCTYPE html><iframe src=")"
                        << PercentEncoded(exportFile.filename().string()) << R"("></iframe>
<script>
window.addEventListener('load', () => {
  for (const link of document.querySelector('iframe').contentDocument.links) {
    const item = document.createElement('li');
    item.textContent = link.origin + ' ' + link.pathname + link.search + link.hash + ' ' +
                       link.textContent;
    document.body.append(item);
  }
});
</script>)";
  std::vector<ResolvedLink> links;
  for (const Tag& tag : Tags(DomInChromium(lister, profile, "--allow-file-access-from-files"))) {
    if (tag.name != "li") continue;
    const std::size_t first = tag.textAfter.find(' ');
    const std::size_t second = tag.textAfter.find(' ', first + 1);
    links.push_back({tag.textAfter.substr(0, first),
                     tag.textAfter.substr(first + 1, second - first - 1),
                     tag.textAfter.substr(second + 1)});
  }
  return links;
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

// Each link stays on the site and leads to what its download page gave: once
// the browser's escapes are undone, the address's own bytes, after a "/".
TEST_F(ExportInBrowserTest, EachLinkLeadsToItsAddressOnTheSite) {
  ListAndExport();
  ASSERT_TRUE(fs::exists(folder_ / u8"标记.html"));

  const std::vector<ResolvedLink> links =
      LinksResolvedInChromium(folder_ / u8"标记.html", profile_.Path());

  ASSERT_EQ(links.size(), std::size(kRows));
  for (std::size_t row = 0; row < links.size(); ++row) {
    const BrowserCase& expected = kRows[row];
    SCOPED_TRACE(expected.id);
    EXPECT_EQ(links[row].origin, catalogue_.Site().root);
    const std::string fromRoot =
        expected.address.starts_with('/') ? expected.address : "/" + expected.address;
    EXPECT_EQ(PercentDecoded(links[row].rest), fromRoot) << links[row].rest;
    // Read as GBK in its frame, as the export alone is.
    EXPECT_EQ(links[row].text, reinterpret_cast<const char*>(expected.shownTitle));
  }
}

}  // namespace
}  // namespace cadenzo
