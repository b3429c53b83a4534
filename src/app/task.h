#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace cadenzo {

template <typename T>
class Task;

namespace task_detail {

// At its end a task hands the thread straight to the coroutine that awaits it,
// or, for a task nobody awaits or one that ended inside the await that ran it,
// back to whoever resumed it last.
struct ResumeAwaiting {
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) const noexcept {
    const std::coroutine_handle<> awaiting = finished.promise().awaiting;
    return awaiting ? awaiting : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

struct PromiseBase {
  std::coroutine_handle<> awaiting;
  // Awaited or started: a task runs once.
  bool ran = false;

  std::suspend_always initial_suspend() const noexcept { return {}; }
  ResumeAwaiting final_suspend() const noexcept { return {}; }
  // The program reports nothing by exceptions; one escaping a flow is a bug.
  void unhandled_exception() const noexcept { std::terminate(); }
};

template <typename T>
struct Promise : PromiseBase {
  std::optional<T> value;

  Task<T> get_return_object() noexcept;
  template <typename U>
  void return_value(U&& result) {
    value.emplace(std::forward<U>(result));
  }
  T TakeResult() { return std::move(*value); }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() const noexcept {}
  void TakeResult() const noexcept {}
};

}  // namespace task_detail

// A coroutine that runs when it is awaited, or when Start is called for one
// that nobody awaits, and gives its caller a T. The Task owns the coroutine's
// frame: destroying a Task whose coroutine waits somewhere ends it there, with
// the destructors of everything it holds run, the task it awaits and that
// task's own wait included. That is how a flow is ended: it takes no further
// step and touches nothing more.
template <typename T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = task_detail::Promise<T>;

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine_(coroutine) {}
  Task(Task&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      coroutine_ = std::exchange(other.coroutine_, {});
    }
    return *this;
  }
  ~Task() { Destroy(); }

  // Awaiting a task runs it: one that ends without waiting hands its result
  // over at once, with no frame left on the stack (GCC makes no tail call of a
  // hand-over below -O2, so a million such awaits would overflow it); one that
  // waits hands the thread back to the awaiting coroutine when it ends.
  auto operator co_await() const noexcept {
    struct Awaiter {
      std::coroutine_handle<promise_type> task;

      // Runs the task until its first wait or its end; ended, it is not
      // waited for at all.
      bool await_ready() const noexcept {
        MarkRun(task);
        task.resume();
        return task.done();
      }
      // The task waits for the event loop: nothing resumes it before this.
      void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
        task.promise().awaiting = awaiting;
      }
      T await_resume() const { return task.promise().TakeResult(); }
    };
    return Awaiter{coroutine_};
  }

  // Runs a task that nobody awaits until its first wait, or to its end.
  void Start() const {
    MarkRun(coroutine_);
    coroutine_.resume();
  }
  // True for an empty task and one that has run to its end.
  bool Done() const { return !coroutine_ || coroutine_.done(); }

 private:
  // Awaiting or starting an empty task, or one that has run already (started,
  // awaited or ended), would be undefined behaviour.
  static void MarkRun(std::coroutine_handle<promise_type> coroutine) noexcept {
    assert(coroutine && "an empty task is run");
    assert(!coroutine.promise().ran && "a task that has run already is run again");
    coroutine.promise().ran = true;
  }

  void Destroy() {
    if (coroutine_) coroutine_.destroy();
    coroutine_ = {};
  }

  std::coroutine_handle<promise_type> coroutine_;
};

namespace task_detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace task_detail

}  // namespace cadenzo
