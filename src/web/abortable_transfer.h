#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace cadenzo {

// Runs one transfer on the calling thread so that it can be stopped at once,
// even while the server sends nothing at all: by another thread through Abort,
// or by the caller's own check between waits.
class AbortableTransfer {
 public:
  // Transfers on `multi` when one is given (its owner keeps it, and with it the
  // connections it holds open), else on a multi handle of its own.
  explicit AbortableTransfer(CURLM* multi = nullptr);
  ~AbortableTransfer();
  AbortableTransfer(const AbortableTransfer&) = delete;
  AbortableTransfer& operator=(const AbortableTransfer&) = delete;

  // Says whether the transfer may go on; runs on the calling thread.
  using Check = std::function<bool()>;

  // Performs the transfer of `handle`. `keepGoing`, when given, runs every
  // `checkEvery` until the transfer ends, and a false from it aborts the
  // transfer. Once aborted, CURLE_ABORTED_BY_CALLBACK.
  CURLcode Perform(CURL* handle, const Check& keepGoing = {},
                   std::chrono::milliseconds checkEvery = std::chrono::seconds(1));

  // Any thread: stops the transfer now or, when it has not begun, before it sends.
  void Abort();
  bool Aborted() const { return aborted_.load(); }

 private:
  CURLcode PerformOnMulti(CURL* handle, const Check& keepGoing,
                          std::chrono::milliseconds checkEvery);

  CURLM* multi_;
  const bool ownsMulti_;
  std::atomic<bool> aborted_{false};
};

}  // namespace cadenzo
