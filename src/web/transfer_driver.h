#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "web/stall_watch.h"

namespace cadenzo {

// What a TransferDriver needs of the event loop that runs it: to watch sockets
// and to keep one timer. The loop calls the driver back (SocketReady,
// TimerFired) from its own thread, the one that made the driver.
class TransferLoop {
 public:
  enum class Interest { kNone, kRead, kWrite, kReadWrite };

  virtual ~TransferLoop() = default;
  // kNone: the socket is no longer watched.
  virtual void WatchSocket(curl_socket_t socket, Interest interest) = 0;
  // The time after which TimerFired is due, replacing any earlier one;
  // nullopt: none is due.
  virtual void SetTimer(std::optional<std::chrono::milliseconds> after) = 0;
};

// What a plain page is held to; a real page meets neither limit. Tests set
// shorter ones.
struct PageLimits {
  // Fewer than `stallBytes` in `stallPeriod`, counted from the start: stalled.
  std::uint64_t stallBytes = 1024;
  std::chrono::milliseconds stallPeriod{30'000};
  // The longest a page may take however steadily it comes: 16 MiB, the most
  // a body may hold, at 56 KB/s.
  std::chrono::milliseconds whole{300'000};
};

// How a transfer ended.
struct TransferEnd {
  CURLcode result = CURLE_OK;
  // It brought fewer than PageLimits::stallBytes in PageLimits::stallPeriod.
  bool stalled = false;
};

// Runs libcurl transfers side by side on one multi handle, driven by the event
// loop of the thread that made it: a transfer blocks no thread and needs none
// of its own. The multi handle keeps connections open between transfers.
class TransferDriver {
 public:
  using Done = std::function<void(TransferEnd end)>;

  explicit TransferDriver(TransferLoop& loop);
  // Ends every transfer still running; their `done` never runs.
  ~TransferDriver();
  TransferDriver(const TransferDriver&) = delete;
  TransferDriver& operator=(const TransferDriver&) = delete;

  // Starts `easy`, which stays the caller's. Given `received` (the transfer's
  // running count of bytes, read at each look), a transfer that stalls under
  // the page limits ends as stalled. `done` runs once, from the loop, after the transfer has been
  // taken off the driver; never inside Start. False, and no `done`, when the transfer cannot start.
  bool Start(CURL* easy, Done done, const std::uint64_t* received = nullptr);
  // Takes `easy` off the driver at once if it is on; its `done` never runs.
  void Abort(CURL* easy);

  // For the transfers started from now on.
  void SetPageLimits(const PageLimits& limits) { limits_ = limits; }
  const PageLimits& Limits() const { return limits_; }

  // The loop's calls.
  void SocketReady(curl_socket_t socket, bool readable, bool writable);
  void TimerFired();

 private:
  using Clock = StallWatch::Clock;

  struct Running {
    Done done;
    std::optional<StallWatch> stall;
  };

  static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* driver, void* socketData);
  static int OnTimer(CURLM* multi, long timeoutMs, void* driver);

  bool CurlTimeoutDue() const;
  void RunCurlTimeout();
  // Notes the transfers that stalled as ended.
  void LookForStalls();
  void TakeEndedFromCurl();
  void TellEnded();
  // Takes the ended transfers off and runs their `done`, then sets the timer.
  void FinishEnded();
  void SetTimer();
  bool Watching() const;
  Clock::duration StallLookEvery() const;

  TransferLoop& loop_;
  CURLM* const multi_;
  PageLimits limits_;
  std::map<CURL*, Running> running_;
  // Ended, not yet told.
  std::map<CURL*, TransferEnd> ended_;
  // FinishEnded left work for the loop's next turn.
  bool finishSoon_ = false;
  std::optional<Clock::time_point> curlDue_;
  Clock::time_point nextStallLook_;
  // What the loop's timer was last set to.
  std::optional<Clock::time_point> timerDue_;
};

}  // namespace cadenzo
