#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace cadenzo {

template <typename T>
class Task;

namespace task_detail {

// At its end a task hands the thread straight to the coroutine that awaits it,
// or, for a task nobody awaits, back to whoever resumed it last.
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

  auto operator co_await() const noexcept {
    struct Awaiter {
      std::coroutine_handle<promise_type> task;

      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) const noexcept {
        task.promise().awaiting = awaiting;
        return task;
      }
      T await_resume() const { return task.promise().TakeResult(); }
    };
    return Awaiter{coroutine_};
  }

  // Runs a task that nobody awaits until its first wait, or to its end.
  void Start() const { coroutine_.resume(); }
  // True for an empty task and one that has run to its end.
  bool Done() const { return !coroutine_ || coroutine_.done(); }

 private:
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
