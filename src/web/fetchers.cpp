#include "web/fetchers.h"

#include <optional>

#include "web/abortable_transfer.h"
#include "web/http_session.h"
#include "web/response_capture.h"
#include "web/stall_watch.h"
#include "web/url_scheme.h"

namespace cadenzo {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
// How often a fetch looks at the window while it waits on the network.
constexpr std::chrono::milliseconds kWindowCheckEvery{10};

// What both plain fetchers share: redirects followed, the process's cookies,
// and a server that cannot be reached given up rather than waited for.
CURL* NewPlainGetHandle() {
  CURL* handle = NewHandle();
  if (handle == nullptr) return nullptr;
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  UseCookieStore(handle);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  return handle;
}

CURL* NewPageHandle(curl_slist*& headers) {
  CURL* handle = NewPlainGetHandle();
  if (handle == nullptr) return nullptr;
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  headers = curl_slist_append(headers, "Accept: */*");
  // An HTTP/1.0 connection closes after each page unless asked to stay.
  headers = curl_slist_append(headers, "Connection: Keep-Alive");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  return handle;
}

// Opens the session's handles on first use, or again after a failed attempt.
CURL* SessionHandle(ReusedHandle& session, bool forPages) {
  if (session.handle == nullptr) {
    session.handle = forPages ? NewPageHandle(session.headers) : NewPlainGetHandle();
  }
  if (session.handle != nullptr && session.multi == nullptr) session.multi = curl_multi_init();
  return session.handle;
}

struct Fetched {
  CURLcode result;
  Response response;
  // Stopped by the limits or a closed window: nothing of it counts.
  bool failed;
};

// One GET on the session's handle. With a window, it looks at the window every
// few milliseconds, so the window paints and closes, and a close stops the
// transfer at once.
Fetched Get(ReusedHandle& session, const Text& url, UiFacilities* ui) {
  Fetched fetched{CURLE_ABORTED_BY_CALLBACK, {}, true};
  if (ui != nullptr && ui->WindowGone()) return fetched;
  curl_easy_setopt(session.handle, CURLOPT_URL, url.c_str());
  CaptureResponse(session.handle, fetched.response);
  StallWatch stall(fetched.response.bytesReceived);
  bool stalled = false;
  const auto keepGoing = [&] {
    if (ui != nullptr) ui->PumpEventsHoldingInput();
    stalled = stall.Stalled();
    return !stalled && (ui == nullptr || !ui->WindowGone());
  };
  AbortableTransfer transfer(session.multi);
  fetched.result = transfer.Perform(session.handle, keepGoing,
                                    ui != nullptr ? kWindowCheckEvery : std::chrono::seconds(1));
  fetched.failed = fetched.response.tooLarge || stalled || (ui != nullptr && ui->WindowGone());
  return fetched;
}

}  // namespace

Bytes FetchPage(const Text& url, UiFacilities* ui) {
  if (!HasWebScheme(url)) return Bytes();
  ReusedHandle& session = PageSession();
  std::lock_guard lock(session.lock);
  if (SessionHandle(session, true) == nullptr) return Bytes();
  Fetched fetched = Get(session, url, ui);
  // A failure midway otherwise keeps the bytes read before it.
  return fetched.failed ? Bytes() : std::move(fetched.response.body);
}

Text XmlHttpGet(const Text& url, UiFacilities* ui) {
  ReusedHandle& session = XmlHttpSession();
  std::unique_lock lock(session.lock);
  if (SessionHandle(session, false) == nullptr) {
    lock.unlock();
    if (ui != nullptr) ui->ShowMessage("创建对象失败！", kStyleInformation, Text("错误"));
    return Text();
  }
  if (!HasWebScheme(url)) return Text();
  const Fetched fetched = Get(session, url, ui);
  if (fetched.failed || fetched.result != CURLE_OK) return Text();
  return AsText(fetched.response.body);
}

}  // namespace cadenzo
