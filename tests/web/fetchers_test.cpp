#include "web/fetchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/test_loop.h"
#include "web/raw_http_server.h"
#include "web/response_capture.h"
#include "web/site_fixture.h"

namespace cadenzo {
namespace {

// Each fetch awaited on a loop of its own, as a flow would await it.
Bytes FetchPage(const Text& url) {
  testing::TestLoop loop;
  return loop.Await(cadenzo::FetchPage(loop.Transfers(), url));
}
Text XmlHttpGet(const Text& url) {
  testing::TestLoop loop;
  return loop.Await(cadenzo::XmlHttpGet(loop.Transfers(), url));
}

TEST(FetchPageTest, SendsAPlainHttp10Get) {
  testing::RawHttpServer server(testing::OkAnswer("page"));
  EXPECT_EQ(FetchPage(server.Url("/list/1.html?p=2")), "page");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "GET /list/1.html?p=2 HTTP/1.0\r\nHost: " + server.HostAndPort() +
                                      "\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows "
                                      "NT 5.0)\r\nAccept: */*\r\nConnection: Keep-Alive\r\n\r\n");
}

TEST(XmlHttpGetTest, SendsAPlainGet) {
  testing::RawHttpServer server(testing::OkAnswer("page"));
  EXPECT_EQ(XmlHttpGet(server.Url("/down/1.html")), "page");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "GET /down/1.html HTTP/1.1\r\nHost: " + server.HostAndPort() +
                                      "\r\nAccept: */*\r\n\r\n");
}

TEST(FetchersTest, UnusableAddressesGiveNothing) {
  for (const char* url : {"", "127.0.0.1/x", "ftp://127.0.0.1/x", "file:///etc/hostname"}) {
    EXPECT_EQ(FetchPage(url), "") << url;
    EXPECT_EQ(XmlHttpGet(url), "") << url;
  }
  EXPECT_TRUE(XmlHttpClientReady());
}

using FetchersSiteTest = testing::SiteFixture;

TEST_F(FetchersSiteTest, RedirectsAreFollowed) {
  const std::string url = Url("/test/redirect?to=/test/echo");
  EXPECT_TRUE(FetchPage(url).starts_with("GET /test/echo HTTP/1.0\n")) << FetchPage(url);
  EXPECT_TRUE(XmlHttpGet(url).starts_with("GET /test/echo HTTP/1.1\n"));
}

TEST_F(FetchersSiteTest, BodiesWhateverTheStatus) {
  const std::string error = Url("/test/status?code=404");
  EXPECT_EQ(FetchPage(error), "<html><body>error page 404</body></html>");
  EXPECT_EQ(XmlHttpGet(error), "<html><body>error page 404</body></html>");

  EXPECT_EQ(FetchPage(Url("/test/zero")), Bytes("before\0after", 12));
  EXPECT_EQ(XmlHttpGet(Url("/test/zero")), "before");

  const std::string large = Url("/test/large?bytes=500000");
  EXPECT_EQ(FetchPage(large).size(), 500000u);
  EXPECT_EQ(XmlHttpGet(large).size(), 500000u);
}

TEST_F(FetchersSiteTest, CookiesTheyReceiveAreKept) {
  FetchPage(Url("/test/set-cookie?fp_kept=1"));
  XmlHttpGet(Url("/test/set-cookie?xh_kept=2"));
  const Bytes sent = FetchPage(Url("/test/cookies"));
  EXPECT_NE(sent.find("fp_kept=1"), Bytes::npos) << sent;
  EXPECT_NE(sent.find("xh_kept=2"), Bytes::npos) << sent;
  EXPECT_NE(XmlHttpGet(Url("/test/cookies")).find("fp_kept=1"), Text::npos);
}

// Both fetchers, each awaited in a task of its own on the driver given.
struct Fetcher {
  const char* name;
  Task<Bytes> (*fetch)(TransferDriver& transfers, Text url);
};
const Fetcher kFetchers[] = {
    {"FetchPage",
     [](TransferDriver& transfers, Text url) -> Task<Bytes> {
       co_return co_await cadenzo::FetchPage(transfers, url);
     }},
    {"XmlHttpGet",
     [](TransferDriver& transfers, Text url) -> Task<Bytes> {
       co_return co_await cadenzo::XmlHttpGet(transfers, url);
     }},
};

TEST_F(FetchersSiteTest, BodiesPastTheLimitFailTheFetch) {
  const std::string limit = std::to_string(kBodyLimitBytes);
  const std::string pastLimit = std::to_string(kBodyLimitBytes + 1);
  struct Case {
    const char* name;
    std::string path;
    std::size_t expectedSize;
  } cases[] = {
      {"a body of the limit", "/test/large?bytes=" + limit, kBodyLimitBytes},
      {"one byte more", "/test/large?bytes=" + pastLimit, 0},
      {"far more, as fast as it can", "/test/large?bytes=500000000", 0},
      {"an unasked-for gzip encoding within the limit", "/test/gzip-bomb?bytes=" + limit,
       kBodyLimitBytes},
      {"an unasked-for gzip encoding past it", "/test/gzip-bomb?bytes=1000000000", 0},
  };
  testing::TestLoop loop;
  for (const Fetcher& fetcher : kFetchers) {
    for (const Case& c : cases) {
      EXPECT_EQ(loop.Await(fetcher.fetch(loop.Transfers(), Url(c.path))).size(), c.expectedSize)
          << fetcher.name << ": " << c.name;
    }
  }
}

Task<> Keep(Task<Bytes>& fetch, Bytes& body, std::vector<std::string>& ended, std::string name) {
  body = co_await fetch;
  ended.push_back(std::move(name));
}

// Pages on their way keep nothing from running: the loop turns while they
// come, and a quick page fetched beside a slow one comes first.
TEST_F(FetchersSiteTest, PagesComeSideBySideWhileTheLoopRuns) {
  for (const Fetcher& fetcher : kFetchers) {
    testing::TestLoop loop;
    int turns = 0;
    loop.duringRun = [&turns] { ++turns; };
    Task<Bytes> slow = fetcher.fetch(loop.Transfers(), Url("/test/trickle?ms=60"));
    Task<Bytes> quick = fetcher.fetch(loop.Transfers(), Url("/test/trickle?ms=20"));
    Bytes slowBody;
    Bytes quickBody;
    std::vector<std::string> ended;
    const Task<> first = Keep(slow, slowBody, ended, "slow");
    const Task<> second = Keep(quick, quickBody, ended, "quick");
    first.Start();
    second.Start();
    ASSERT_TRUE(loop.RunUntil([&] { return first.Done() && second.Done(); })) << fetcher.name;
    EXPECT_EQ(slowBody, "0123456789") << fetcher.name;
    EXPECT_EQ(quickBody, "0123456789") << fetcher.name;
    EXPECT_EQ(ended, (std::vector<std::string>{"quick", "slow"})) << fetcher.name;
    EXPECT_GT(turns, 5) << fetcher.name;
  }
}

// A wait destroyed while its page is held back or drips for ever (its flow
// was ended) aborts its transfer there and then: nothing calls back into it
// afterwards, and the driver goes on with the next page.
TEST_F(FetchersSiteTest, EndingTheWaitAbortsTheTransfer) {
  testing::TestLoop loop;
  for (const Fetcher& fetcher : kFetchers) {
    for (const char* path : {"/test/silent?ms=60000", "/test/drip?ms=50"}) {
      Task<Bytes> fetch = fetcher.fetch(loop.Transfers(), Url(path));
      Bytes body = "untouched";
      std::vector<std::string> ended;
      Task<> waiting = Keep(fetch, body, ended, "ended");
      waiting.Start();
      int turns = 0;
      EXPECT_TRUE(loop.RunUntil([&] { return ++turns == 200; }));
      waiting = Task<>();
      fetch = Task<Bytes>();
      EXPECT_EQ(loop.Await(fetcher.fetch(loop.Transfers(), Url("/test/trickle?ms=0"))),
                "0123456789")
          << fetcher.name << " " << path;
      EXPECT_EQ(body, "untouched") << fetcher.name << " " << path;
      EXPECT_TRUE(ended.empty()) << fetcher.name << " " << path;
    }
  }
}

// The page limits kept end to end, through the driver's own watch and
// libcurl's time, over windows a test sets short: fewer than 8 bytes in
// 500 ms stalls, and a page may take 1.5 s in all. Each case leaves the other
// limit far out of reach (a minute), so only its own can end the fetch in
// time. A page that meets either fails as a page past the size limit does;
// one within both comes whole.
TEST_F(FetchersSiteTest, APageThatStallsOrTakesTooLongFails) {
  using std::chrono::milliseconds;
  const PageLimits stalls{
      .stallBytes = 8, .stallPeriod = milliseconds(500), .whole = std::chrono::minutes(1)};
  const PageLimits wholeLimit{
      .stallBytes = 8, .stallPeriod = std::chrono::minutes(1), .whole = milliseconds(1500)};
  const PageLimits both{
      .stallBytes = 8, .stallPeriod = milliseconds(500), .whole = milliseconds(1500)};
  struct Case {
    const char* name;
    std::string path;
    PageLimits limits;
    Bytes body;
    milliseconds least;  // the fetch takes at least this
  } cases[] = {
      {"silence, stalled", "/test/silent?ms=60000", stalls, "", milliseconds(500)},
      {"a byte every 100 ms, stalled", "/test/drip?ms=100", stalls, "", milliseconds(500)},
      {"silence, past the page limit", "/test/silent?ms=60000", wholeLimit, "", milliseconds(1500)},
      {"a byte every 20 ms for ever, past the page limit", "/test/drip?ms=20", both, "",
       milliseconds(1500)},
      {"ten bytes in 200 ms, within both", "/test/trickle?ms=20", both, "0123456789", {}},
  };
  for (const Fetcher& fetcher : kFetchers) {
    for (const Case& c : cases) {
      testing::TestLoop loop;
      loop.Transfers().SetPageLimits(c.limits);
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(loop.Await(fetcher.fetch(loop.Transfers(), Url(c.path))), c.body)
          << fetcher.name << ": " << c.name;
      const auto took = std::chrono::steady_clock::now() - start;
      // libcurl's clock may tell its time a millisecond before ours does.
      EXPECT_GE(took, c.least - milliseconds(20)) << fetcher.name << ": " << c.name;
      // Told within a look of its limit, long before the other.
      EXPECT_LT(took, c.least + std::chrono::seconds(3)) << fetcher.name << ": " << c.name;
    }
  }
}

// Fetches `pages` pages one after another, noting the longest one took.
Task<> FetchInTurn(TransferDriver& transfers, const Text& url, int pages, int& whole,
                   std::chrono::steady_clock::duration& longest) {
  for (int page = 0; page < pages; ++page) {
    const auto start = std::chrono::steady_clock::now();
    if (co_await cadenzo::FetchPage(transfers, url) == Bytes(50 * 1024, 'x')) ++whole;
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
  }
}

// Pages that come at once over a kept connection are begun and ended in
// rounds while the loop is in the driver; a page ended in the last round must
// still be told on the loop's next turn, not when the driver next looks for
// stalled transfers. With the stall window set to 3 minutes, the driver looks
// every 6 s, and a page left waiting waits about that long: a run of the fault
// leaves dozens of pages so (it did, every time). A page on this machine takes
// a millisecond or so, and far less than 3 s under the sanitizers.
TEST(FetchersTest, PagesInQuickSuccessionWaitForNothing) {
  site::SiteServer server;
  server.Http().Get("/page", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(50 * 1024, 'x'), "text/html");
  });
  server.Http().set_keep_alive_max_count(1 << 30);
  ASSERT_GT(server.Start(), 0);
  constexpr int kPages = 2000;
  int whole = 0;
  std::chrono::steady_clock::duration longest{};
  {
    // Gone before the server, with the connection it keeps.
    testing::TestLoop loop;
    loop.Transfers().SetPageLimits({.stallPeriod = std::chrono::minutes(3)});
    EXPECT_TRUE(loop.RunToEnd(
        FetchInTurn(loop.Transfers(), server.Root() + "/page", kPages, whole, longest),
        std::chrono::seconds(120)));
  }
  EXPECT_EQ(whole, kPages);
  EXPECT_LT(longest, std::chrono::seconds(3));
}

}  // namespace
}  // namespace cadenzo
