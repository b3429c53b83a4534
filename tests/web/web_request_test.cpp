#include "web/web_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "support/test_loop.h"
#include "web/fetchers.h"
#include "web/raw_http_server.h"
#include "web/response_capture.h"
#include "web/site_fixture.h"

namespace cadenzo {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Each exchange awaited on a loop of its own, as a flow would await it.
Bytes WebRequest(Text& url, const WebRequestOptions& options = {}) {
  testing::TestLoop loop;
  return loop.Await(cadenzo::WebRequest(loop.Transfers(), url, options));
}
Bytes FetchPage(const Text& url) {
  testing::TestLoop loop;
  return loop.Await(cadenzo::FetchPage(loop.Transfers(), url));
}

Task<> KeepRequest(TransferDriver& transfers, Text url, WebRequestOptions options, Bytes& body) {
  body = co_await cadenzo::WebRequest(transfers, url, options);
}

const Bytes kTimeoutMessage =
    "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些"
    "。";
const Text kAgent =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; "
    ".NET CLR 3.0.04506.648; .NET CLR 3.5.21022)\r\n";
const Text kAccept =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*\r\n";
const Text kLanguage = "Accept-Language: zh-cn\r\n";

milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The exact bytes the worker sends, for each shape of its rule table.
TEST(WebRequestSendsTest, RequestLineAndHeadersByRule) {
  testing::RawHttpServer server(testing::OkAnswer("ok"));
  const Text host = "Host: " + server.HostAndPort() + "\r\n";
  const Text url = server.Url("/p?q=1");
  const Text referer = "Referer: " + url + "\r\n";
  struct Case {
    const char* name;
    WebRequestOptions options;
    Text expected;
  } cases[] = {
      {"URL alone", {}, "GET /p?q=1 HTTP/1.1\r\n" + host + kAgent + kAccept + referer + kLanguage},
      {"own agent, sent once",
       {.headers = "User-Agent: Agent/1.0\r\n"},
       "GET /p?q=1 HTTP/1.1\r\n" + host + "User-Agent: Agent/1.0\r\n" + kAccept + referer +
           kLanguage},
      {"language line only: no Accept at all",
       {.headers = "Accept-Language: en\r\n"},
       "GET /p?q=1 HTTP/1.1\r\n" + host + kAgent + "Accept-Language: en\r\n" + referer},
      {"RefererNo",
       {.headers = "RefererNo\r\n"},
       "GET /p?q=1 HTTP/1.1\r\n" + host + kAgent + kAccept + kLanguage},
      {"own Referer and an empty header",
       {.headers = "Referer: x\r\nX-Empty: \r\n"},
       "GET /p?q=1 HTTP/1.1\r\n" + host + kAgent + "Referer: x\r\nX-Empty:\r\n" + kAccept +
           kLanguage},
      {"POST without data",
       {.method = 1},
       "POST /p?q=1 HTTP/1.1\r\n" + host + kAgent + kAccept + referer + kLanguage +
           "Content-Length: 0\r\n"},
      {"method 2 is GET",
       {.method = 2},
       "GET /p?q=1 HTTP/1.1\r\n" + host + kAgent + kAccept + referer + kLanguage},
      {"blank cookie text",
       {.cookies = "  "},
       "GET /p?q=1 HTTP/1.1\r\n" + host + kAgent + kAccept + referer + kLanguage + "Cookie:\r\n"},
  };
  for (const Case& c : cases) {
    Text target = url;
    EXPECT_EQ(WebRequest(target, c.options), "ok") << c.name;
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().back(), c.expected + "\r\n") << c.name;
  }
  // The body follows the Cookie line, which closes the header block.
  Text target = url;
  EXPECT_EQ(WebRequest(target, {.method = 1, .postData = "a=1&b=2", .cookies = "c=3; d=4"}), "ok");
  EXPECT_EQ(server.Requests().back(),
            "POST /p?q=1 HTTP/1.1\r\n" + host + kAgent + kAccept + referer + kLanguage +
                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\n"
                "Cookie: c=3; d=4\r\n\r\na=1&b=2");
}

TEST(WebRequestSendsTest, ThroughAProxyForPlainHttp) {
  testing::RawHttpServer proxy(testing::OkAnswer("via proxy"));
  Text url = "http://catalogue.invalid:8080/a";
  EXPECT_EQ(WebRequest(url, {.proxy = proxy.HostAndPort()}), "via proxy");
  ASSERT_EQ(proxy.Requests().size(), 1u);
  EXPECT_TRUE(proxy.Requests()[0].starts_with("GET http://catalogue.invalid:8080/a HTTP/1.1\r\n"))
      << proxy.Requests()[0];
}

TEST(WebRequestUrlTest, BlankAndSchemelessUrls) {
  Text blank = "   ";
  EXPECT_EQ(WebRequest(blank), "");
  EXPECT_EQ(blank, "   ");

  testing::RawHttpServer server(testing::OkAnswer("ok"));
  Text schemeless = server.HostAndPort() + "/x";
  EXPECT_EQ(WebRequest(schemeless), "ok");
  EXPECT_EQ(schemeless, server.Url("/x"));
  EXPECT_TRUE(server.Requests().at(0).starts_with("GET /x HTTP/1.1\r\n"));

  // Only a scheme in small letters counts as one. Whatever the odd address
  // becomes goes to a proxy of ours, never out to a name server.
  Text capitals = "HTTP://" + server.HostAndPort() + "/x";
  WebRequest(capitals, {.proxy = server.HostAndPort()});
  EXPECT_EQ(capitals, "http://HTTP://" + server.HostAndPort() + "/x");
}

using WebRequestSiteTest = testing::SiteFixture;

TEST_F(WebRequestSiteTest, CookiesReceivedAreStoredAndOfferedLater) {
  Text url = Url("/test/set-cookie?wr_stored=v1");
  Text received;
  WebRequest(url, {.cookiesReceived = &received});
  EXPECT_EQ(received, "wr_stored=v1;");
  EXPECT_NE(FetchPage(Url("/test/cookies")).find("wr_stored=v1"), Bytes::npos);
  Text cookies = Url("/test/cookies");
  EXPECT_NE(WebRequest(cookies).find("wr_stored=v1"), Bytes::npos);
}

TEST_F(WebRequestSiteTest, ExplicitCookieTextReplacesTheStore) {
  Text set = Url("/test/set-cookie?wr_before=1");
  WebRequest(set);
  Text url = Url("/test/cookies");
  EXPECT_EQ(WebRequest(url, {.cookies = "mine=1"}), "mine=1");

  // The worker still stores what it collected, under its own rule.
  Text setWithOwn = Url("/test/set-cookie?wr_own=2");
  Text received;
  WebRequest(setWithOwn, {.cookies = "mine=1", .cookiesReceived = &received});
  EXPECT_EQ(received, "wr_own=2;");
  EXPECT_NE(FetchPage(Url("/test/cookies")).find("wr_own=2"), Bytes::npos);
}

// A cookie line without an equals sign names no cookie; the store, which needs
// names, holds it as its data with an empty value and offers it so.
TEST_F(WebRequestSiteTest, NamelessCookiesAreStoredAndOfferedLater) {
  struct Case {
    const char* name;
    std::optional<Text> cookies;
    const char* flag;
  } cases[] = {
      {"store in use", std::nullopt, "wr_nameless_a"},
      {"own cookie text", "mine=1", "wr_nameless_b"},
  };
  for (const Case& c : cases) {
    testing::RawHttpServer server(
        testing::OkAnswer("ok", "Set-Cookie: " + std::string(c.flag) + "; HttpOnly\r\n"));
    Text url = server.Url("/");
    Text received;
    EXPECT_EQ(WebRequest(url, {.cookies = c.cookies, .cookiesReceived = &received}), "ok");
    EXPECT_EQ(received, Text(c.flag) + ";") << c.name;
    EXPECT_NE(FetchPage(Url("/test/cookies")).find(std::string(c.flag) + "="), Bytes::npos)
        << c.name;
  }
}

TEST_F(WebRequestSiteTest, RedirectsFollowedOrForbidden) {
  Text url = Url("/test/redirect?to=/test/echo");
  Text headers;
  EXPECT_TRUE(WebRequest(url, {.responseHeaders = &headers}).starts_with("GET /test/echo"));
  EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\n")) << headers;
  EXPECT_TRUE(headers.ends_with("\r\n\r\n"));

  EXPECT_EQ(WebRequest(url, {.responseHeaders = &headers, .followRedirects = false}), "moved");
  EXPECT_TRUE(headers.starts_with("HTTP/1.1 302 Found\r\n")) << headers;
  EXPECT_NE(headers.find("Location: /test/echo\r\n"), Text::npos);
}

TEST_F(WebRequestSiteTest, BodiesComeWhole) {
  Text error = Url("/test/status?code=404");
  Text headers;
  EXPECT_EQ(WebRequest(error, {.responseHeaders = &headers}),
            "<html><body>error page 404</body></html>");
  EXPECT_TRUE(headers.starts_with("HTTP/1.1 404 Not Found\r\n"));

  Text zero = Url("/test/zero");
  EXPECT_EQ(WebRequest(zero), Bytes("before\0after", 12));
  EXPECT_EQ(WebRequest(zero, {.decodeType = 1}), "before");

  Text large = Url("/test/large?bytes=700000");
  const Bytes body = WebRequest(large);
  ASSERT_EQ(body.size(), 700000u);
  EXPECT_EQ(body.substr(699990), "stuvwxyzab");
}

// Past the limit the exchange fails, also when libcurl inflates an encoding the
// request never asked for; the headers that came are still given back.
TEST_F(WebRequestSiteTest, BodiesPastTheLimitComeBackEmpty) {
  for (const char* path : {"/test/large?bytes=500000000", "/test/gzip-bomb?bytes=1000000000"}) {
    Text url = Url(path);
    Text headers;
    EXPECT_EQ(WebRequest(url, {.responseHeaders = &headers}), "") << path;
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\n")) << path;
  }
  Text withinLimit = Url("/test/gzip-bomb?bytes=" + std::to_string(kBodyLimitBytes));
  EXPECT_EQ(WebRequest(withinLimit), Bytes(kBodyLimitBytes, 'a'));
}

TEST(WebRequestDecodeTest, ByDecodeType) {
  const Bytes songUtf8 = "\xE6\xAD\x8C\xE6\x9B\xB2";  // 歌曲
  struct Case {
    Bytes body;
    int decodeType;
    Bytes expected;
  } cases[] = {
      {songUtf8, 1, "歌曲"},
      {"\xB7\x52\xA6\xB1", 2, "爱曲"},
      {songUtf8, 5, songUtf8},
      {songUtf8, 0, songUtf8},
  };
  for (const Case& c : cases) {
    testing::RawHttpServer server(testing::OkAnswer(c.body));
    Text url = server.Url("/");
    EXPECT_EQ(WebRequest(url, {.decodeType = c.decodeType}), c.expected) << c.decodeType;
  }
}

TEST(WebRequestHeadersTest, LongResponseHeadersKeptWholeWithTheirCookies) {
  const std::string longValue(5000, 'x');
  testing::RawHttpServer server(
      testing::OkAnswer("ok", "X-Long: " + longValue + "\r\nSet-Cookie: wr_long=1; path=/\r\n"));
  Text url = server.Url("/");
  Text headers;
  Text received;
  EXPECT_EQ(WebRequest(url, {.responseHeaders = &headers, .cookiesReceived = &received}), "ok");
  EXPECT_EQ(headers, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Long: " + longValue +
                         "\r\nSet-Cookie: wr_long=1; path=/\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(received, "wr_long=1;");
}

TEST(WebRequestFailureTest, NoRequestLeavesTheSentTextsInTheOutArguments) {
  Text url = "http:///nohost";
  Text headers = "unchanged";
  Text received = "unchanged";
  EXPECT_EQ(WebRequest(
                url, {.cookies = "a=1", .responseHeaders = &headers, .cookiesReceived = &received}),
            "");
  EXPECT_EQ(headers, "a=1");
  EXPECT_EQ(received, "GET");
}

// At once, as the socket tells it, not when a limit runs out: within a second.
TEST(WebRequestFailureTest, RefusedConnectionGivesAnEmptyBody) {
  int port = 0;
  {
    testing::RawHttpServer gone(testing::OkAnswer(""));
    port = gone.Port();
  }
  Text url = "http://127.0.0.1:" + std::to_string(port) + "/";
  Text headers = "unchanged";
  Bytes body = "unchanged";
  testing::TestLoop loop;
  EXPECT_TRUE(loop.RunToEnd(KeepRequest(loop.Transfers(), url, {.responseHeaders = &headers}, body),
                            std::chrono::seconds(1)));
  EXPECT_EQ(body, "");
  EXPECT_EQ(headers, "");
}

// The limit is kept, and nothing later ends the wait: the server never answers.
TEST(WebRequestTimeoutTest, SilentServerWithoutWindow) {
  testing::RawHttpServer silent("");
  Text url = silent.Url("/");
  Text headers = "unchanged";
  const auto start = Clock::now();
  EXPECT_EQ(WebRequest(url, {.timeoutSeconds = 0.3, .responseHeaders = &headers}), kTimeoutMessage);
  EXPECT_GE(Since(start), milliseconds(300));
  EXPECT_LT(Since(start), milliseconds(2000));
  EXPECT_EQ(headers, "unchanged");
}

// The limit is the transfer's own, counted from its start: the loop turning
// all the while, or another transfer running beside it for longer than the
// limit, neither restarts it nor eats into it.
TEST(WebRequestTimeoutTest, TheLimitIsTheTransfersOwn) {
  testing::RawHttpServer silent("");
  testing::TestLoop loop;
  int turns = 0;
  loop.duringRun = [&turns] { ++turns; };
  Text url = silent.Url("/");
  const auto start = Clock::now();
  const Bytes result =
      loop.Await(cadenzo::WebRequest(loop.Transfers(), url, {.timeoutSeconds = 0.3}));
  const milliseconds took = Since(start);
  EXPECT_EQ(result, kTimeoutMessage);
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, milliseconds(2000));
  EXPECT_GT(turns, 5);
}

// A request with a limit of one second whose page comes in a fifth of that,
// while a transfer begun after it runs for longer than the limit: the request
// gets its page, since nothing else counts against its limit.
TEST_F(WebRequestSiteTest, ATransferBesideItDoesNotEatItsLimit) {
  testing::TestLoop loop;
  Bytes limited;
  Bytes longer;
  const Task<> request =
      KeepRequest(loop.Transfers(), Url("/test/trickle?ms=20"), {.timeoutSeconds = 1}, limited);
  const Task<> beside = KeepRequest(loop.Transfers(), Url("/test/trickle?ms=150"), {}, longer);
  request.Start();
  beside.Start();
  ASSERT_TRUE(loop.RunUntil([&] { return request.Done() && beside.Done(); }));
  EXPECT_EQ(limited, "0123456789");
  EXPECT_EQ(longer, "0123456789");
}

TEST(WebRequestTimeoutTest, ZeroOrLessReturnsTheMessageEvenForAQuickPage) {
  testing::RawHttpServer server(testing::OkAnswer("ok"));
  for (const double timeout : {0.0, -5.0}) {
    Text url = server.Url("/");
    EXPECT_EQ(WebRequest(url, {.timeoutSeconds = timeout}), kTimeoutMessage) << timeout;
  }
}

// Silence, then headers with no body: each request runs out of time
// mid-transfer, and what it was given to fill is left as it was.
TEST_F(WebRequestSiteTest, TimedOutRequestsTouchNothingOfTheirCaller) {
  for (const char* path : {"/test/silent?ms=2000", "/test/silent-after-headers?ms=2000"}) {
    for (int i = 0; i < 3; ++i) {
      Text url = Url(path);
      Text headers = "unchanged";
      Text received = "unchanged";
      EXPECT_EQ(WebRequest(url, {.timeoutSeconds = 0.05,
                                 .responseHeaders = &headers,
                                 .cookiesReceived = &received}),
                kTimeoutMessage);
      EXPECT_EQ(headers, "unchanged");
      EXPECT_EQ(received, "unchanged");
    }
  }
}

// The server answers after ten seconds and the limit is thirty; the wait is
// destroyed after about 50 ms (its flow was ended), and its transfer with it:
// the out arguments stay as they were, and the next request goes through.
TEST_F(WebRequestSiteTest, EndingTheWaitAbandonsTheRequestAtOnce) {
  testing::TestLoop loop;
  Text headers = "unchanged";
  Bytes body = "untouched";
  Task<> waiting = KeepRequest(loop.Transfers(), Url("/test/silent?ms=10000"),
                               {.timeoutSeconds = 30, .responseHeaders = &headers}, body);
  waiting.Start();
  const auto start = Clock::now();
  EXPECT_TRUE(loop.RunUntil([&] { return Since(start) >= milliseconds(50); }));
  waiting = Task<>();
  Text next = Url("/test/echo");
  EXPECT_TRUE(
      loop.Await(cadenzo::WebRequest(loop.Transfers(), next)).starts_with("GET /test/echo"));
  EXPECT_LT(Since(start), milliseconds(5000));
  EXPECT_EQ(headers, "unchanged");
  EXPECT_EQ(body, "untouched");
}

}  // namespace
}  // namespace cadenzo
