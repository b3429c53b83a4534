#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "app/call_poster.h"
#include "web/transfer_driver.h"

namespace cadenzo {

// The console program's one event loop: it sleeps in poll() on the sockets
// its transfers use, with one timer, and runs the calls posted to it in its
// turns. Nothing polls on a clock: a socket of its own, which another thread
// writes to, wakes it for a call or a stop.
class PollLoop : public TransferLoop, public CallPoster {
 public:
  PollLoop();
  ~PollLoop() override;
  PollLoop(const PollLoop&) = delete;
  PollLoop& operator=(const PollLoop&) = delete;

  // The transfers it drives, made with it and gone with it.
  TransferDriver& Transfers() { return *driver_; }

  void WatchSocket(curl_socket_t socket, Interest interest) override;
  void SetTimer(std::optional<std::chrono::milliseconds> after) override;
  void Post(std::function<void()> call) override;

  // Also watches `socket`, which is no transfer's, for reading: `ready` runs
  // in a turn after it has become readable.
  void WatchReadable(curl_socket_t socket, std::function<void()> ready);
  void StopWatching(curl_socket_t socket) { readable_.erase(socket); }

  // Runs turns until `done` holds, looked at before the first and after each,
  // or until Stop; false when it stopped.
  bool RunUntil(const std::function<bool()>& done);
  // Any thread: RunUntil returns at the end of the turn under way, or at once.
  void Stop();
  bool Stopped() const { return stopped_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Waits for a socket, the timer or a wake, and runs what is due.
  void Wait();
  // The posted calls waiting now; those they post wait for the next turn.
  // False when none was waiting.
  bool RunPosted();
  int WaitMs() const;
  void Wake();
  void DrainWakes();

  curl_socket_t wakeSocket_;
  std::atomic<bool> stopped_{false};
  mutable std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
  std::map<curl_socket_t, Interest> sockets_;
  std::map<curl_socket_t, std::function<void()>> readable_;
  std::optional<Clock::time_point> timerDue_;
  // Last: it takes its transfers off, and libcurl tells of their sockets, first.
  std::unique_ptr<TransferDriver> driver_;
};

}  // namespace cadenzo
