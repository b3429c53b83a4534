#pragma once

#include <curl/curl.h>

#include <coroutine>

#include "web/response_capture.h"
#include "web/transfer_driver.h"

namespace cadenzo {

// One transfer, awaited by a coroutine: it starts when the coroutine waits,
// and its end resumes the coroutine from the driver's loop. A wait destroyed
// before that (its flow was ended) aborts the transfer there and then. The
// awaitable fetches derive from it and turn what came into their result.
class TransferWait {
 public:
  // A transfer's easy handle, configured but for where the response goes, and
  // the header list it sends, which must last as long. No handle: nothing is
  // sent and the wait ends at once, as a transfer that failed to start.
  struct Handles {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
  };

  // Takes `handles`. `plainPage`: the transfer is held to the driver's page
  // limits, and fails when it stalls or runs past the longest a page may take.
  TransferWait(TransferDriver& driver, Handles handles, bool plainPage);
  ~TransferWait();
  TransferWait(const TransferWait&) = delete;
  TransferWait& operator=(const TransferWait&) = delete;

  bool await_ready() const noexcept { return handles_.easy == nullptr; }
  // False when the transfer could not start: the coroutine goes on at once.
  bool await_suspend(std::coroutine_handle<> awaiting);

  // Why the page is no use to someone who wants it whole, in a few words: the
  // transfer never started, failed or broke off, stalled, passed the size
  // limit, or the server answered with an error status. "" for a page that
  // came whole. Asked once the wait is over.
  Text Failure() const;

 protected:
  Response& Received() { return response_; }
  const TransferEnd& End() const { return end_; }
  // The body came whole or, cut by a failure midway, as far as it came; not
  // past the size limit, and not from a transfer that stalled, ran out of
  // time or never started.
  bool BodyUsable() const {
    return started_ && !response_.tooLarge && !end_.stalled &&
           end_.result != CURLE_OPERATION_TIMEDOUT;
  }

 private:
  TransferDriver& driver_;
  const Handles handles_;
  const bool plainPage_;
  Response response_;
  TransferEnd end_{CURLE_FAILED_INIT, false};
  bool started_ = false;
  bool running_ = false;
};

}  // namespace cadenzo
