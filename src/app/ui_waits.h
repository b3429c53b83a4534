#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include "app/call_poster.h"

namespace cadenzo {

// What a flow awaits of the program that runs it: the events already waiting,
// a worker's result (and, in the window, the user closing a box:
// message_wait.h). Each wait resumes its flow on the flows' thread from that
// program's event loop. A wait destroyed before that (its flow was ended)
// resumes nothing, whatever comes later.

namespace wait_detail {

// The coroutine a wait resumes, shared with the callbacks that resume it.
struct Resumer {
  std::coroutine_handle<> awaiting;

  void Resume() {
    if (const std::coroutine_handle<> next = std::exchange(awaiting, {})) next.resume();
  }
};

class WaitBase {
 public:
  WaitBase() = default;
  WaitBase(const WaitBase&) = delete;
  WaitBase& operator=(const WaitBase&) = delete;
  ~WaitBase() { resumer_->awaiting = {}; }

  bool await_ready() const noexcept { return false; }

 protected:
  // Remembers `awaiting`; the callback resumes it unless the wait is gone.
  std::function<void()> ResumeLater(std::coroutine_handle<> awaiting) {
    resumer_->awaiting = awaiting;
    return [resumer = resumer_] { resumer->Resume(); };
  }

 private:
  std::shared_ptr<Resumer> resumer_ = std::make_shared<Resumer>();
};

}  // namespace wait_detail

// The loop has run the events that were waiting: a long step lets the window
// paint and take input this way.
class [[nodiscard]] NextTurn : public wait_detail::WaitBase {
 public:
  explicit NextTurn(CallPoster& loop) : loop_(loop) {}

  void await_suspend(std::coroutine_handle<> awaiting) { loop_.Post(ResumeLater(awaiting)); }
  void await_resume() const noexcept {}

 private:
  CallPoster& loop_;
};

// Runs `work` on a thread of its own and gives its result. A flow ended
// meanwhile asks the work to stop and waits for its thread, so no worker
// outlives the flow that started it. When no thread can be started, the work
// runs on the calling thread. Work that runs out of memory gives Result(): the
// step fails, not the program.
template <typename Result>
class [[nodiscard]] WorkerWait : public wait_detail::WaitBase {
 public:
  using Work = std::function<Result(std::stop_token)>;

  WorkerWait(CallPoster& loop, Work work) : loop_(loop), work_(std::move(work)) {}

  bool await_suspend(std::coroutine_handle<> awaiting) {
    try {
      worker_ = std::jthread(
          [this, outcome = outcome_, resume = ResumeLater(awaiting)](std::stop_token stop) {
            // The result travels with the call, whose queue hands it over safely;
            // it lands in what outlives the wait, should the flow end meanwhile.
            auto result = std::make_shared<Result>(WorkOrNothing(stop));
            loop_.Post([outcome, result, resume] {
              outcome->emplace(std::move(*result));
              resume();
            });
          });
      return true;
    } catch (const std::system_error&) {
      outcome_->emplace(WorkOrNothing(std::stop_token()));
      return false;
    }
  }
  Result await_resume() { return std::move(**outcome_); }

 private:
  Result WorkOrNothing(std::stop_token stop) const {
    try {
      return work_(stop);
    } catch (const std::bad_alloc&) {
      return Result();
    }
  }

  CallPoster& loop_;
  const Work work_;
  const std::shared_ptr<std::optional<Result>> outcome_ = std::make_shared<std::optional<Result>>();
  // Last: asked to stop and joined before anything it uses goes.
  std::jthread worker_;
};

}  // namespace cadenzo
