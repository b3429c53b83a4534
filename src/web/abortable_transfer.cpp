#include "web/abortable_transfer.h"

#include "web/http_session.h"

namespace cadenzo {
namespace {

int StopWhenAborted(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<AbortableTransfer*>(transfer)->Aborted() ? 1 : 0;
}

}  // namespace

AbortableTransfer::AbortableTransfer(CURLM* multi)
    : multi_(multi != nullptr ? multi : (CurlReady() ? curl_multi_init() : nullptr)),
      ownsMulti_(multi == nullptr) {}

AbortableTransfer::~AbortableTransfer() {
  if (ownsMulti_ && multi_ != nullptr) curl_multi_cleanup(multi_);
}

void AbortableTransfer::Abort() {
  aborted_ = true;
  if (multi_ != nullptr) curl_multi_wakeup(multi_);
}

CURLcode AbortableTransfer::Perform(CURL* handle, const Check& keepGoing,
                                    std::chrono::milliseconds checkEvery) {
  if (aborted_) return CURLE_ABORTED_BY_CALLBACK;
  // Also stops a transfer that is busy inside libcurl when the abort comes.
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &StopWhenAborted);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  if (multi_ != nullptr) return PerformOnMulti(handle, keepGoing, checkEvery);
  // Without a multi handle only the progress callback stops it, within about a
  // second, and the caller's check cannot run.
  return curl_easy_perform(handle);
}

CURLcode AbortableTransfer::PerformOnMulti(CURL* handle, const Check& keepGoing,
                                           std::chrono::milliseconds checkEvery) {
  if (curl_multi_add_handle(multi_, handle) != CURLM_OK) return CURLE_FAILED_INIT;
  const int waitMs = static_cast<int>(checkEvery.count());
  // Data may wake the wait many times a millisecond; the check is due only
  // once a period, so a quick transfer costs none.
  auto checkDue = std::chrono::steady_clock::now() + checkEvery;
  int running = 1;
  while (running > 0 && !aborted_) {
    if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
    if (running == 0) break;
    curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    if (!keepGoing) continue;
    const auto now = std::chrono::steady_clock::now();
    if (now < checkDue) continue;
    checkDue = now + checkEvery;
    if (!keepGoing()) aborted_ = true;
  }
  CURLcode result = aborted_ ? CURLE_ABORTED_BY_CALLBACK : CURLE_RECV_ERROR;
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle && !aborted_) {
      result = message->data.result;
    }
  }
  curl_multi_remove_handle(multi_, handle);
  return result;
}

}  // namespace cadenzo
