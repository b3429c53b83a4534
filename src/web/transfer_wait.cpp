#include "web/transfer_wait.h"

namespace cadenzo {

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

}  // namespace cadenzo
