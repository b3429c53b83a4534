#pragma once

#include <optional>

#include "text/text.h"
#include "web/request_record.h"
#include "web/transfer_wait.h"

namespace cadenzo {

// The optional arguments of WebRequest; an omitted one is told from a given one.
struct WebRequestOptions {
  std::optional<int> method = {};    // 1 sends POST; anything else GET
  std::optional<Text> proxy = {};    // host:port of an HTTP proxy
  std::optional<Text> headers = {};  // complete header lines, each ending in "\r\n"
  std::optional<Bytes> postData = {};
  std::optional<Text> cookies = {};           // sent instead of the cookie store's
  std::optional<double> timeoutSeconds = {};  // 60 when omitted
  Text* responseHeaders = nullptr;            // out: the raw response header text
  std::optional<int> decodeType = {};         // 1 UTF-8 to GBK, 2 Big5 to simplified GBK
  Text* cookiesReceived = nullptr;            // out: name=value; pairs the response set
  std::optional<bool> followRedirects = {};   // true when omitted
};

namespace web_request_detail {

// What a WebRequest makes of its arguments before anything is sent: made
// first, so that its transfer can be.
struct Plan {
  enum class Course {
    kSend,      // the transfer is made
    kEmpty,     // a blank URL: an empty result, nothing else
    kTimeout,   // a limit of 0 or less has passed at once
    kFinished,  // the record says what came of it without a transfer
  };

  Plan(Text& url, const WebRequestOptions& options);

  WebRequestOptions options;
  RequestRecord record;
  Course course = Course::kEmpty;
  TransferWait::Handles handles;
  long limitMs = 0;
};

}  // namespace web_request_detail

class [[nodiscard]] WebRequestWait : private web_request_detail::Plan, public TransferWait {
 public:
  WebRequestWait(TransferDriver& transfers, Text& url, const WebRequestOptions& options);
  bool await_ready() const noexcept { return course != Course::kSend; }
  Bytes await_resume();
  // As TransferWait's, and "timed out" once the limit has passed.
  Text Failure() const;
};

// One exchange under a time-out, awaited: `co_await WebRequest(transfers, url)`.
// The URL is normalised and written back at once. Gives the body, decoded as
// asked, or the time-out message in its place once the limit has passed since
// the transfer began.
inline WebRequestWait WebRequest(TransferDriver& transfers, Text& url,
                                 const WebRequestOptions& options = {}) {
  return WebRequestWait(transfers, url, options);
}

}  // namespace cadenzo
