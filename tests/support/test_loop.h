#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "app/task.h"
#include "shell/loop/qt_transfer_loop.h"

namespace cadenzo::testing {

namespace test_loop_detail {

template <typename Awaitable>
struct AwaitResult {
  using type = decltype(std::declval<Awaitable&>().await_resume());
};
template <typename T>
struct AwaitResult<Task<T>> {
  using type = T;
};

}  // namespace test_loop_detail

// The event loop a test runs its flows and transfers in: Qt's, on the test's
// thread, with the transfers driven from it as the window drives them. The
// test waits for what it runs; nothing it runs waits.
class TestLoop {
 public:
  TransferDriver& Transfers() { return transfers_.Transfers(); }

  // Runs in every turn of the loop while RunToEnd runs: what the window's other
  // events may do in the middle of a flow.
  std::function<void()> duringRun;

  // Runs the loop until `done` holds, looked at after every turn, or for
  // `limit`; true when it held.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    if (done()) return true;
    QEventLoop loop;
    bool held = false;
    QTimer turns;
    turns.callOnTimeout([&] {
      if (duringRun) duringRun();
      if (held || !done()) return;
      held = true;
      loop.quit();
    });
    // A turn at once when something runs in every turn; otherwise a look
    // every millisecond, the loop sleeping in between.
    turns.start(duringRun ? 0 : 1);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return held;
  }

  // Starts `task` and runs the loop until it has ended, or for `limit`; true
  // when it ended.
  [[nodiscard]] bool RunToEnd(Task<> task,
                              std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    QEventLoop loop;
    bool ended = false;
    const Task<> watched = EndThen(std::move(task), [&] {
      ended = true;
      loop.quit();
    });
    QTimer turns;
    if (duringRun) {
      turns.callOnTimeout(duringRun);
      turns.start(0);
    }
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    watched.Start();
    if (!ended) loop.exec();
    return ended;
  }

  // The result of an awaitable, the loop run until it has come. One that has
  // not come in 30 s throws, naming the await, which fails the test: a hung
  // fetch must not pass for one that gave nothing.
  template <typename Awaitable>
  auto Await(Awaitable&& awaitable,
             const std::source_location& where = std::source_location::current()) {
    using Result = typename test_loop_detail::AwaitResult<std::remove_cvref_t<Awaitable>>::type;
    if constexpr (std::is_void_v<Result>) {
      if (!RunToEnd(Awaiting(awaitable))) throw TimeRanOut(where);
    } else {
      std::optional<Result> result;
      if (!RunToEnd(Keeping(awaitable, result))) throw TimeRanOut(where);
      return std::move(*result);
    }
  }

 private:
  // The process's application, made by the first loop unless the test made
  // one, and kept to the end.
  struct CoreApplication {
    CoreApplication() {
      if (QCoreApplication::instance() != nullptr) return;
      static int argc = 1;
      static char name[] = "cadenzo-test";
      static char* argv[] = {name, nullptr};
      new QCoreApplication(argc, argv);
    }
  };

  static std::runtime_error TimeRanOut(const std::source_location& where) {
    return std::runtime_error("the await at " + std::string(where.file_name()) + ":" +
                              std::to_string(where.line()) + " had no result in 30 s");
  }

  static Task<> EndThen(Task<> task, std::function<void()> then) {
    co_await task;
    then();
  }
  template <typename Awaitable>
  static Task<> Awaiting(Awaitable& awaitable) {
    co_await awaitable;
  }
  template <typename Awaitable, typename Result>
  static Task<> Keeping(Awaitable& awaitable, std::optional<Result>& result) {
    result.emplace(co_await awaitable);
  }

  CoreApplication application_;
  QtTransferLoop transfers_;
};

}  // namespace cadenzo::testing
