#include "web/fetchers.h"

#include "web/http_session.h"
#include "web/url_scheme.h"

namespace cadenzo {
namespace {

constexpr long kConnectTimeoutSeconds = 15;

// What both plain fetchers share: redirects followed, the process's cookies,
// and a server that cannot be reached given up rather than waited for.
TransferWait::Handles PlainGetHandles(const Text& url) {
  CURL* easy = HasWebScheme(url) ? NewHandle() : nullptr;
  if (easy == nullptr) return {};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  UseCookieStore(easy);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  return {easy, nullptr};
}

TransferWait::Handles PageHandles(const Text& url) {
  TransferWait::Handles handles = PlainGetHandles(url);
  if (handles.easy == nullptr) return handles;
  curl_easy_setopt(handles.easy, CURLOPT_USERAGENT,
                   "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  curl_easy_setopt(handles.easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  handles.headers = curl_slist_append(handles.headers, "Accept: */*");
  // An HTTP/1.0 connection closes after each page unless asked to stay.
  handles.headers = curl_slist_append(handles.headers, "Connection: Keep-Alive");
  curl_easy_setopt(handles.easy, CURLOPT_HTTPHEADER, handles.headers);
  return handles;
}

}  // namespace

PageFetch::PageFetch(TransferDriver& transfers, const Text& url)
    : TransferWait(transfers, PageHandles(url), true) {}

Bytes PageFetch::await_resume() {
  return BodyUsable() ? std::move(Received().body) : Bytes();
}

XmlHttpFetch::XmlHttpFetch(TransferDriver& transfers, const Text& url)
    : TransferWait(transfers, PlainGetHandles(url), true) {}

Text XmlHttpFetch::await_resume() {
  if (!BodyUsable() || End().result != CURLE_OK) return Text();
  return AsText(Received().body);
}

bool XmlHttpClientReady() {
  CURL* easy = NewHandle();
  if (easy == nullptr) return false;
  curl_easy_cleanup(easy);
  return true;
}

}  // namespace cadenzo
