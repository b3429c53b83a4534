// What the process-wide store holds after the worker has stored a cookie, read
// back in the store's own listing: domain, tail match, path, secure, expiry,
// name, value.
#include <gtest/gtest.h>

#include "web/http_session.h"
#include "web/request_rules.h"

namespace cadenzo {
namespace {

std::vector<std::string> StoreListing() {
  std::vector<std::string> lines;
  CURL* handle = NewHandle();
  if (handle == nullptr) return lines;
  UseCookieStore(handle);
  curl_slist* list = nullptr;
  curl_easy_getinfo(handle, CURLINFO_COOKIELIST, &list);
  for (const curl_slist* item = list; item != nullptr; item = item->next) {
    lines.emplace_back(item->data);
  }
  curl_slist_free_all(list);
  curl_easy_cleanup(handle);
  return lines;
}

bool Holds(const std::string& line) {
  const std::vector<std::string> listing = StoreListing();
  return std::find(listing.begin(), listing.end(), line) != listing.end();
}

TEST(CookieStoreTest, HoldsWhatTheWorkerStores) {
  struct Case {
    const char* name;
    const char* host;
    ReceivedCookie cookie;
    std::string held;
  } cases[] = {
      {"for its host",
       "store-a.test",
       {"cs_sid", "1; path=/"},
       ".store-a.test\tTRUE\t/\tFALSE\t0\tcs_sid\t1"},
      {"for the domain it names",
       "store-b.test",
       {"cs_own", "1; Domain=other-b.test"},
       ".other-b.test\tTRUE\t/\tFALSE\t0\tcs_own\t1"},
      {"without a name",
       "store-c.test",
       {"", "cs_flag"},
       ".store-c.test\tTRUE\t/\tFALSE\t0\tcs_flag\t"},
  };
  for (const Case& c : cases) {
    StoreCookie(CookieStoreLine(c.host, c.cookie));
    EXPECT_TRUE(Holds(c.held)) << c.name << "\n" << ::testing::PrintToString(StoreListing());
  }
}

}  // namespace
}  // namespace cadenzo
