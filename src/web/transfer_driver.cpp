#include "web/transfer_driver.h"

#include <algorithm>
#include <utility>

#include "web/http_session.h"

namespace cadenzo {
namespace {

TransferLoop::Interest InterestOf(int what) {
  switch (what) {
    case CURL_POLL_IN:
      return TransferLoop::Interest::kRead;
    case CURL_POLL_OUT:
      return TransferLoop::Interest::kWrite;
    case CURL_POLL_INOUT:
      return TransferLoop::Interest::kReadWrite;
    default:
      return TransferLoop::Interest::kNone;
  }
}

}  // namespace

TransferDriver::TransferDriver(TransferLoop& loop)
    : loop_(loop), multi_(CurlReady() ? curl_multi_init() : nullptr) {
  if (multi_ == nullptr) return;
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &TransferDriver::OnSocket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &TransferDriver::OnTimer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

TransferDriver::~TransferDriver() {
  if (multi_ == nullptr) return;
  for (const auto& [easy, running] : running_) curl_multi_remove_handle(multi_, easy);
  running_.clear();
  curl_multi_cleanup(multi_);
  loop_.SetTimer(std::nullopt);
}

int TransferDriver::OnSocket(CURL*, curl_socket_t socket, int what, void* driver, void*) {
  static_cast<TransferDriver*>(driver)->loop_.WatchSocket(socket, InterestOf(what));
  return 0;
}

int TransferDriver::OnTimer(CURLM*, long timeoutMs, void* driver) {
  auto& self = *static_cast<TransferDriver*>(driver);
  self.curlDue_.reset();
  if (timeoutMs >= 0) self.curlDue_ = Clock::now() + std::chrono::milliseconds(timeoutMs);
  self.SetTimer();
  return 0;
}

bool TransferDriver::Start(CURL* easy, Done done, const std::uint64_t* received) {
  if (multi_ == nullptr || easy == nullptr) return false;
  Running running{std::move(done), std::nullopt};
  if (received != nullptr) {
    if (!Watching()) nextStallLook_ = Clock::now() + StallLookEvery();
    running.stall.emplace(*received, limits_.stallBytes, limits_.stallPeriod);
  }
  // In before it is added: adding may already call back about it.
  running_.emplace(easy, std::move(running));
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    running_.erase(easy);
    return false;
  }
  SetTimer();
  return true;
}

void TransferDriver::Abort(CURL* easy) {
  if (running_.erase(easy) == 0) return;
  curl_multi_remove_handle(multi_, easy);
  SetTimer();
}

void TransferDriver::SocketReady(curl_socket_t socket, bool readable, bool writable) {
  int mask = 0;
  if (readable) mask |= CURL_CSELECT_IN;
  if (writable) mask |= CURL_CSELECT_OUT;
  int running = 0;
  curl_multi_socket_action(multi_, socket, mask, &running);
  FinishEnded();
}

void TransferDriver::TimerFired() {
  timerDue_.reset();
  finishSoon_ = false;
  if (multi_ == nullptr) return;
  if (CurlTimeoutDue()) RunCurlTimeout();
  LookForStalls();
  FinishEnded();
}

bool TransferDriver::CurlTimeoutDue() const {
  return curlDue_ && *curlDue_ <= Clock::now();
}

// libcurl's timer is a single one: once its time has come it is spent, and
// libcurl sets it again while it acts if it wants another.
void TransferDriver::RunCurlTimeout() {
  curlDue_.reset();
  int running = 0;
  curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
}

void TransferDriver::LookForStalls() {
  const Clock::time_point now = Clock::now();
  if (!Watching() || now < nextStallLook_) return;
  nextStallLook_ = now + StallLookEvery();
  for (auto& [easy, running] : running_) {
    if (running.stall && running.stall->Stalled(now)) {
      ended_[easy] = {CURLE_OPERATION_TIMEDOUT, true};
    }
  }
}

void TransferDriver::TakeEndedFromCurl() {
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg == CURLMSG_DONE) {
      ended_.try_emplace(message->easy_handle, TransferEnd{message->data.result, false});
    }
  }
}

// Every ended transfer is off the driver before any `done` runs; a `done` may
// start new transfers, and one ended by an abort meanwhile is not told.
void TransferDriver::TellEnded() {
  const std::map<CURL*, TransferEnd> ended = std::exchange(ended_, {});
  for (const auto& [easy, end] : ended) {
    const auto running = running_.find(easy);
    if (running == running_.end()) continue;
    const Done done = std::move(running->second.done);
    running_.erase(running);
    curl_multi_remove_handle(multi_, easy);
    done(end);
  }
}

// The transfers the `done`s start are begun here and now, rather than on the
// next turn of a timer libcurl wants at once; a page on a fast connection may
// even come whole meanwhile. Once a few rounds, or a few milliseconds, have
// gone (a flow may take long over a large page, and a fast site's next page
// may come at once), the loop's other events get their turn, and a timer due
// at once brings it back here.
void TransferDriver::FinishEnded() {
  constexpr int kMostRounds = 8;
  constexpr std::chrono::milliseconds kMostTime{5};
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < kMostRounds && Clock::now() - start < kMostTime; ++round) {
    TakeEndedFromCurl();
    const bool timeoutDue = CurlTimeoutDue();
    if (ended_.empty() && !timeoutDue) {
      SetTimer();
      return;
    }
    TellEnded();
    if (timeoutDue && Clock::now() - start < kMostTime) RunCurlTimeout();
  }
  finishSoon_ = true;
  SetTimer();
}

// A stalled transfer is told within this of its period: a second of thirty.
TransferDriver::Clock::duration TransferDriver::StallLookEvery() const {
  return StallWatch::SampleEvery(limits_.stallPeriod);
}

bool TransferDriver::Watching() const {
  return std::any_of(running_.begin(), running_.end(),
                     [](const auto& running) { return running.second.stall.has_value(); });
}

// libcurl tells of its time after most of what it does, mostly the same time
// again: the loop's timer, good to the millisecond, is set only when it moves.
void TransferDriver::SetTimer() {
  std::optional<Clock::time_point> due = curlDue_;
  if (Watching()) due = due ? std::min(*due, nextStallLook_) : nextStallLook_;
  if (finishSoon_) due = Clock::now();
  const bool same = due && timerDue_
                        ? std::chrono::abs(*due - *timerDue_) < std::chrono::milliseconds(1)
                        : due.has_value() == timerDue_.has_value();
  if (same) return;
  timerDue_ = due;
  if (!due) {
    loop_.SetTimer(std::nullopt);
    return;
  }
  const auto after = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
  loop_.SetTimer(std::max(after, std::chrono::milliseconds(0)));
}

}  // namespace cadenzo
