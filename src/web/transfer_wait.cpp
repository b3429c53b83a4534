#include "web/transfer_wait.h"

#include <string>

namespace cadenzo {
namespace {

constexpr long kFirstErrorStatus = 400;

}  // namespace

TransferWait::TransferWait(TransferDriver& driver, Handles handles, bool plainPage)
    : driver_(driver), handles_(handles), plainPage_(plainPage) {
  if (handles_.easy != nullptr) CaptureResponse(handles_.easy, response_);
}

TransferWait::~TransferWait() {
  if (running_) driver_.Abort(handles_.easy);
  if (handles_.easy != nullptr) curl_easy_cleanup(handles_.easy);
  curl_slist_free_all(handles_.headers);
}

bool TransferWait::await_suspend(std::coroutine_handle<> awaiting) {
  const auto finished = [this, awaiting](TransferEnd end) {
    running_ = false;
    end_ = end;
    // The coroutine may destroy this wait as it goes on: nothing of it is
    // touched after this.
    awaiting.resume();
  };
  if (plainPage_) {
    curl_easy_setopt(handles_.easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(driver_.Limits().whole.count()));
  }
  running_ =
      driver_.Start(handles_.easy, finished, plainPage_ ? &response_.bytesReceived : nullptr);
  started_ = running_;
  return running_;
}

Text TransferWait::Failure() const {
  if (!started_) return "the transfer could not start";
  if (response_.tooLarge) return "the page passed the size limit";
  if (end_.stalled) return "the page stalled";
  if (end_.result != CURLE_OK) return curl_easy_strerror(end_.result);
  long status = 0;
  curl_easy_getinfo(handles_.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= kFirstErrorStatus) return "HTTP status " + std::to_string(status);
  return {};
}

}  // namespace cadenzo
