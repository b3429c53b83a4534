#include "web/fetchers.h"

#include "web/abortable_transfer.h"
#include "web/http_session.h"
#include "web/response_capture.h"
#include "web/stall_watch.h"
#include "web/url_scheme.h"

namespace cadenzo {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
// How often a fetch looks at its caller while it waits on the network.
constexpr std::chrono::milliseconds kCallerCheckEvery{10};

// What both plain fetchers share: redirects followed, the process's cookies,
// and a server that cannot be reached given up rather than waited for.
SessionHandles OpenPlainGetHandles() {
  SessionHandles handles;
  handles.easy = NewHandle();
  if (handles.easy == nullptr) return handles;
  curl_easy_setopt(handles.easy, CURLOPT_FOLLOWLOCATION, 1L);
  UseCookieStore(handles.easy);
  curl_easy_setopt(handles.easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  handles.multi = curl_multi_init();
  return handles;
}

SessionHandles OpenPageHandles() {
  SessionHandles handles = OpenPlainGetHandles();
  if (!handles.Usable()) return handles;
  curl_easy_setopt(handles.easy, CURLOPT_USERAGENT,
                   "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  curl_easy_setopt(handles.easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  handles.headers = curl_slist_append(handles.headers, "Accept: */*");
  // An HTTP/1.0 connection closes after each page unless asked to stay.
  handles.headers = curl_slist_append(handles.headers, "Connection: Keep-Alive");
  curl_easy_setopt(handles.easy, CURLOPT_HTTPHEADER, handles.headers);
  return handles;
}

ReusedSession& PageSession() {
  static ReusedSession* const session = new ReusedSession(OpenPageHandles);
  return *session;
}

ReusedSession& XmlHttpSession() {
  static ReusedSession* const session = new ReusedSession(OpenPlainGetHandles);
  return *session;
}

bool Stopped(const CallerHooks& hooks) {
  return hooks.stop && hooks.stop();
}

struct Fetched {
  CURLcode result;
  Response response;
  // Stopped by the limits or by the caller: nothing of it counts.
  bool failed;
};

// One GET on borrowed handles. With hooks, it looks at the caller every few
// milliseconds, so the window paints and closes, and a stop ends the transfer
// at once.
Fetched Get(const SessionHandles& handles, const Text& url, const CallerHooks& hooks) {
  Fetched fetched{CURLE_ABORTED_BY_CALLBACK, {}, true};
  if (Stopped(hooks)) return fetched;
  curl_easy_setopt(handles.easy, CURLOPT_URL, url.c_str());
  CaptureResponse(handles.easy, fetched.response);
  StallWatch stall(fetched.response.bytesReceived);
  bool stalled = false;
  bool stopped = false;
  const auto keepGoing = [&] {
    if (hooks.lookAtWindow) hooks.lookAtWindow();
    stalled = stall.Stalled();
    stopped = Stopped(hooks);
    return !stalled && !stopped;
  };
  const bool watched = hooks.lookAtWindow || hooks.stop;
  AbortableTransfer transfer(handles.multi);
  fetched.result = transfer.Perform(handles.easy, keepGoing,
                                    watched ? kCallerCheckEvery : std::chrono::seconds(1));
  fetched.failed = fetched.response.tooLarge || stalled || stopped || Stopped(hooks);
  return fetched;
}

}  // namespace

Bytes FetchPage(const Text& url, const CallerHooks& hooks) {
  if (!HasWebScheme(url)) return Bytes();
  const ReusedSession::Loan loan(PageSession());
  if (!loan.Handles().Usable()) return Bytes();
  Fetched fetched = Get(loan.Handles(), url, hooks);
  // A failure midway otherwise keeps the bytes read before it.
  return fetched.failed ? Bytes() : std::move(fetched.response.body);
}

bool XmlHttpClientReady() {
  const ReusedSession::Loan loan(XmlHttpSession());
  return loan.Handles().Usable();
}

Text XmlHttpGet(const Text& url, const CallerHooks& hooks) {
  if (!HasWebScheme(url)) return Text();
  const ReusedSession::Loan loan(XmlHttpSession());
  if (!loan.Handles().Usable()) return Text();
  const Fetched fetched = Get(loan.Handles(), url, hooks);
  if (fetched.failed || fetched.result != CURLE_OK) return Text();
  return AsText(fetched.response.body);
}

}  // namespace cadenzo
