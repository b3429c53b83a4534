#include "web/fetchers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "fake_caller.h"
#include "web/raw_http_server.h"
#include "web/response_capture.h"
#include "web/site_fixture.h"

namespace cadenzo {
namespace {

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

// Both fetchers, each as a function of the URL and its caller's hooks.
struct Fetcher {
  const char* name;
  std::function<Bytes(const Text& url, const CallerHooks& hooks)> fetch;
};
const Fetcher kFetchers[] = {
    {"FetchPage", [](const Text& url, const CallerHooks& hooks) { return FetchPage(url, hooks); }},
    {"XmlHttpGet",
     [](const Text& url, const CallerHooks& hooks) { return XmlHttpGet(url, hooks); }},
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
  for (const Fetcher& fetcher : kFetchers) {
    for (const Case& c : cases) {
      EXPECT_EQ(fetcher.fetch(Url(c.path), {}).size(), c.expectedSize)
          << fetcher.name << ": " << c.name;
    }
  }
}

TEST_F(FetchersSiteTest, TheCallerLooksAtItsWindowWhileThePageComes) {
  for (const Fetcher& fetcher : kFetchers) {
    testing::FakeCaller caller;
    EXPECT_EQ(fetcher.fetch(Url("/test/trickle?ms=30"), caller.Hooks()), "0123456789")
        << fetcher.name;
    EXPECT_GT(caller.Looks(), 5) << fetcher.name;
  }
}

// The caller stops the fetch while the server holds back its answer or drips
// it for ever: the transfer stops at once, well before the server would let go.
TEST_F(FetchersSiteTest, AStopFromTheCallerEndsTheTransfer) {
  for (const Fetcher& fetcher : kFetchers) {
    for (const char* path : {"/test/silent?ms=60000", "/test/drip?ms=50"}) {
      testing::FakeCaller caller;
      caller.onLook = [&caller] {
        if (caller.Looks() == 20) caller.stopped = true;
      };
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(fetcher.fetch(Url(path), caller.Hooks()), "") << fetcher.name << " " << path;
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
          << fetcher.name << " " << path;
      EXPECT_EQ(caller.Looks(), 20) << fetcher.name << " " << path;
    }
  }
}

// A page fetched while another is on its way, from inside the other's wait as
// a handler would: each gets its own page, and the session is whole after.
TEST_F(FetchersSiteTest, AFetchInsideAnotherGetsItsOwnPage) {
  for (const Fetcher& fetcher : kFetchers) {
    testing::FakeCaller caller;
    Bytes inner;
    caller.onLook = [&] {
      if (caller.Looks() == 1) inner = fetcher.fetch(Url("/test/echo"), {});
    };
    EXPECT_EQ(fetcher.fetch(Url("/test/trickle?ms=30"), caller.Hooks()), "0123456789")
        << fetcher.name;
    EXPECT_TRUE(inner.starts_with("GET /test/echo")) << fetcher.name << ": " << inner;
    EXPECT_EQ(fetcher.fetch(Url("/test/trickle?ms=0"), {}), "0123456789") << fetcher.name;
  }
}

}  // namespace
}  // namespace cadenzo
