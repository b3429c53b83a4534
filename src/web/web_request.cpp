#include "web/web_request.h"

#include <algorithm>

#include "text/code_pages.h"
#include "text/text_primitives.h"
#include "web/request_exchange.h"

namespace cadenzo {
namespace {

constexpr std::string_view kTimeoutMessage =
    "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些"
    "。";
constexpr double kDefaultTimeoutSeconds = 60;
// The limit is a count of milliseconds held in 32 bits.
constexpr double kLongestLimitMs = 2147483647;

Text NormalisedUrl(const Text& url) {
  if (url.starts_with("http://") || url.starts_with("https://")) return url;
  return "http://" + url;
}

RequestRecord BuildRecord(const Text& url, const WebRequestOptions& options) {
  RequestRecord record(kRecordSlots);
  record[kSlotUrlThenBody] = url;
  record[kSlotMethodThenCookiesReceived] = options.method == 1 ? "POST" : "GET";
  record[kSlotProxy] = options.proxy.value_or(Text());
  record[kSlotHeaders] = options.headers.value_or(Text());
  record[kSlotPostData] = options.postData.value_or(Bytes());
  record[kSlotCookiesThenResponseHeaders] = options.cookies.value_or(Text());
  record[kSlotFollowRedirects] = options.followRedirects.value_or(true) ? kYes : kNo;
  return record;
}

// 0 for a limit of 0 or less, or no number at all: it has passed at once.
long LimitMs(const std::optional<double>& timeoutSeconds) {
  const double ms = timeoutSeconds.value_or(kDefaultTimeoutSeconds) * 1000;
  if (!(ms >= 1)) return 0;
  return static_cast<long>(std::min(ms, kLongestLimitMs));
}

Bytes Decoded(const Bytes& body, int decodeType) {
  switch (decodeType) {
    case 1:
      return Utf8TextToGbk(AsText(body));
    case 2:
      return Big5ToSimplifiedGbk(AsText(body));
    default:
      return body;
  }
}

Bytes ReadBack(const RequestRecord& record, const WebRequestOptions& options) {
  if (options.responseHeaders != nullptr) {
    *options.responseHeaders = AsText(record[kSlotCookiesThenResponseHeaders]);
  }
  if (options.cookiesReceived != nullptr) {
    *options.cookiesReceived = AsText(record[kSlotMethodThenCookiesReceived]);
  }
  return Decoded(record[kSlotUrlThenBody], options.decodeType.value_or(0));
}

}  // namespace

namespace web_request_detail {

Plan::Plan(Text& url, const WebRequestOptions& givenOptions) : options(givenOptions) {
  if (TrimText(url).empty()) return;
  url = NormalisedUrl(url);
  limitMs = LimitMs(options.timeoutSeconds);
  if (limitMs == 0) {
    course = Course::kTimeout;
    return;
  }
  record = BuildRecord(url, options);
  const std::optional<TransferWait::Handles> prepared = PrepareExchange(record);
  course = Course::kFinished;
  if (!prepared) return;
  handles = *prepared;
  if (handles.easy == nullptr) {
    Response nothing;
    CompleteExchange(record, nothing);
    return;
  }
  // The limit is the transfer's own, counted from its start.
  curl_easy_setopt(handles.easy, CURLOPT_TIMEOUT_MS, limitMs);
  course = Course::kSend;
}

}  // namespace web_request_detail

WebRequestWait::WebRequestWait(TransferDriver& transfers, Text& url,
                               const WebRequestOptions& options)
    : Plan(url, options), TransferWait(transfers, handles, false) {}

Bytes WebRequestWait::await_resume() {
  switch (course) {
    case Course::kEmpty:
      return Bytes();
    case Course::kTimeout:
      return Bytes(kTimeoutMessage);
    case Course::kFinished:
      return ReadBack(record, options);
    case Course::kSend:
      break;
  }
  if (End().result == CURLE_OPERATION_TIMEDOUT) return Bytes(kTimeoutMessage);
  CompleteExchange(record, Received());
  return ReadBack(record, options);
}

Text WebRequestWait::Failure() const {
  switch (course) {
    case Course::kEmpty:
      return "no address";
    case Course::kTimeout:
      return "timed out";
    case Course::kFinished:
      return "no request could be made";
    case Course::kSend:
      break;
  }
  return End().result == CURLE_OPERATION_TIMEDOUT ? Text("timed out") : TransferWait::Failure();
}

}  // namespace cadenzo
