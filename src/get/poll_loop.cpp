#include "get/poll_loop.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <thread>
#include <vector>

#include "web/http_session.h"

namespace cadenzo {
namespace {

#ifdef _WIN32
using PollEntry = WSAPOLLFD;

int PollSockets(std::vector<PollEntry>& entries, int timeoutMs) {
  return WSAPoll(entries.data(), static_cast<ULONG>(entries.size()), timeoutMs);
}
void CloseSocket(curl_socket_t socket) {
  closesocket(socket);
}
bool MakeNonBlocking(curl_socket_t socket) {
  u_long on = 1;
  return ioctlsocket(socket, FIONBIO, &on) == 0;
}
#else
using PollEntry = pollfd;

int PollSockets(std::vector<PollEntry>& entries, int timeoutMs) {
  return ::poll(entries.data(), entries.size(), timeoutMs);
}
void CloseSocket(curl_socket_t socket) {
  ::close(socket);
}
bool MakeNonBlocking(curl_socket_t socket) {
  return ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK) == 0;
}
#endif

// Without a wake socket a call posted from another thread waits at most this
// long for the loop to look.
constexpr int kLookWithoutWakeMs = 10;

// A datagram socket on the loopback address that sends to itself: a byte sent
// from any thread makes it readable, which ends the loop's wait. Both systems
// poll sockets alike, where Windows polls no pipe.
curl_socket_t SelfAddressedSocket() {
  const curl_socket_t socket = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (socket == CURL_SOCKET_BAD) return socket;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  auto* named = reinterpret_cast<sockaddr*>(&address);
  if (::bind(socket, named, length) != 0 || ::getsockname(socket, named, &length) != 0 ||
      ::connect(socket, named, length) != 0 || !MakeNonBlocking(socket)) {
    CloseSocket(socket);
    return CURL_SOCKET_BAD;
  }
  return socket;
}

// Windows' sockets work once libcurl has started them.
curl_socket_t WakeSocket() {
  CurlReady();
  return SelfAddressedSocket();
}

short EventsFor(TransferLoop::Interest interest) {
  switch (interest) {
    case TransferLoop::Interest::kRead:
      return POLLIN;
    case TransferLoop::Interest::kWrite:
      return POLLOUT;
    case TransferLoop::Interest::kReadWrite:
      return POLLIN | POLLOUT;
    case TransferLoop::Interest::kNone:
      break;
  }
  return 0;
}

}  // namespace

PollLoop::PollLoop() : wakeSocket_(WakeSocket()) {
  driver_ = std::make_unique<TransferDriver>(*this);
}

PollLoop::~PollLoop() {
  driver_.reset();
  if (wakeSocket_ != CURL_SOCKET_BAD) CloseSocket(wakeSocket_);
}

void PollLoop::WatchSocket(curl_socket_t socket, Interest interest) {
  if (interest == Interest::kNone) {
    sockets_.erase(socket);
  } else {
    sockets_[socket] = interest;
  }
}

void PollLoop::SetTimer(std::optional<std::chrono::milliseconds> after) {
  timerDue_.reset();
  if (after) timerDue_ = Clock::now() + *after;
}

void PollLoop::Post(std::function<void()> call) {
  {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(call));
  }
  Wake();
}

void PollLoop::WatchReadable(curl_socket_t socket, std::function<void()> ready) {
  readable_[socket] = std::move(ready);
}

// What a posted call or a socket's call does may be what `done` waits for,
// so it is looked at after each, before the loop sleeps again.
bool PollLoop::RunUntil(const std::function<bool()>& done) {
  while (!stopped_) {
    if (done()) return true;
    if (!RunPosted()) Wait();
  }
  return false;
}

void PollLoop::Stop() {
  stopped_ = true;
  Wake();
}

bool PollLoop::RunPosted() {
  std::deque<std::function<void()>> calls;
  {
    std::lock_guard lock(postedMutex_);
    calls.swap(posted_);
  }
  for (std::function<void()>& call : calls) call();
  return !calls.empty();
}

int PollLoop::WaitMs() const {
  {
    std::lock_guard lock(postedMutex_);
    if (!posted_.empty()) return 0;
  }
  if (stopped_) return 0;
  int wait = -1;
  if (timerDue_) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*timerDue_ - Clock::now());
    wait = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  if (wakeSocket_ == CURL_SOCKET_BAD && (wait < 0 || wait > kLookWithoutWakeMs)) {
    wait = kLookWithoutWakeMs;
  }
  return wait;
}

void PollLoop::Wait() {
  std::vector<PollEntry> entries;
  if (wakeSocket_ != CURL_SOCKET_BAD) entries.push_back({wakeSocket_, POLLIN, 0});
  for (const auto& [socket, ready] : readable_) entries.push_back({socket, POLLIN, 0});
  for (const auto& [socket, interest] : sockets_) {
    entries.push_back({socket, EventsFor(interest), 0});
  }
  // Windows polls no empty set: it fails at once, which would spin.
  if (entries.empty()) {
    const int wait = WaitMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(wait < 0 ? kLookWithoutWakeMs : wait));
  } else if (PollSockets(entries, WaitMs()) > 0) {
    // A call may change what is watched: each entry is looked up again.
    for (const PollEntry& entry : entries) {
      if (entry.revents == 0) continue;
      if (entry.fd == wakeSocket_) {
        DrainWakes();
        continue;
      }
      if (const auto other = readable_.find(entry.fd); other != readable_.end()) {
        const std::function<void()> ready = other->second;
        ready();
        continue;
      }
      const auto watched = sockets_.find(entry.fd);
      if (watched == sockets_.end()) continue;
      const short wanted = EventsFor(watched->second);
      // A broken connection is told to libcurl as what it waits for, which
      // then finds out what happened.
      const bool broken = (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
      const bool readable = (entry.revents & POLLIN) != 0 || (broken && (wanted & POLLIN) != 0);
      const bool writable = (entry.revents & POLLOUT) != 0 || (broken && (wanted & POLLOUT) != 0);
      driver_->SocketReady(entry.fd, readable, writable);
    }
  }
  if (timerDue_ && Clock::now() >= *timerDue_) {
    timerDue_.reset();
    driver_->TimerFired();
  }
}

void PollLoop::Wake() {
  if (wakeSocket_ == CURL_SOCKET_BAD) return;
  const char byte = 0;
  // A full queue is already a wake.
  ::send(wakeSocket_, &byte, 1, 0);
}

void PollLoop::DrainWakes() {
  char bytes[64];
  while (::recv(wakeSocket_, bytes, sizeof bytes, 0) > 0) {
  }
}

}  // namespace cadenzo
