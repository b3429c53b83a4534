#include "web/raw_http_server.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <stdexcept>

namespace cadenzo::testing {
namespace {

constexpr int kReadTimeoutMs = 2000;

#ifdef _WIN32
constexpr RawSocket kNoSocket = INVALID_SOCKET;
constexpr int kShutWrite = SD_SEND;
using AddressLength = int;
int PollSockets(pollfd* sockets, unsigned long count, int timeoutMs) {
  return WSAPoll(sockets, count, timeoutMs);
}
void CloseSocket(RawSocket socket) {
  closesocket(socket);
}
// Winsock serves a process once it has asked; asking again only counts.
void StartSockets() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
}
#else
void StartSockets() {}
constexpr RawSocket kNoSocket = -1;
constexpr int kShutWrite = SHUT_WR;
using AddressLength = socklen_t;
int PollSockets(pollfd* sockets, nfds_t count, int timeoutMs) {
  return poll(sockets, count, timeoutMs);
}
void CloseSocket(RawSocket socket) {
  close(socket);
}
#endif

sockaddr_in Loopback() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Content-Length of a request head, 0 when absent.
std::size_t BodyLength(const std::string& head) {
  std::string lower = head;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  return std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

bool ReadMore(RawSocket connection, std::string& received) {
  pollfd ready{connection, POLLIN, 0};
  if (PollSockets(&ready, 1, kReadTimeoutMs) <= 0) return false;
  char buffer[4096];
  const auto n = recv(connection, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  received.append(buffer, static_cast<std::size_t>(n));
  return true;
}

std::string ReadRequest(RawSocket connection) {
  std::string received;
  std::size_t headEnd = std::string::npos;
  while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
    if (!ReadMore(connection, received)) return received;
  }
  const std::size_t total = headEnd + 4 + BodyLength(received.substr(0, headEnd + 2));
  while (received.size() < total && ReadMore(connection, received)) {
  }
  return received;
}

}  // namespace

std::string OkAnswer(const std::string& body, const std::string& extraHeaders) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         extraHeaders + "Connection: close\r\n\r\n" + body;
}

RawHttpServer::RawHttpServer(std::string answer) : answer_(std::move(answer)) {
  StartSockets();
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback();
  AddressLength length = sizeof address;
  if (listener_ == kNoSocket ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("raw server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

// The server wakes from waiting for a connection by one of its own.
RawHttpServer::~RawHttpServer() {
  stopping_ = true;
  const RawSocket waker = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback();
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  connect(waker, reinterpret_cast<sockaddr*>(&address), sizeof address);
  thread_.join();
  CloseSocket(waker);
  for (const RawSocket connection : heldConnections_) CloseSocket(connection);
  CloseSocket(listener_);
}

std::vector<std::string> RawHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void RawHttpServer::Serve() {
  while (true) {
    const RawSocket connection = accept(listener_, nullptr, nullptr);
    if (stopping_) {
      if (connection != kNoSocket) CloseSocket(connection);
      return;
    }
    if (connection != kNoSocket) Handle(connection);
  }
}

void RawHttpServer::Handle(RawSocket connection) {
  ++connections_;
  if (answer_.empty()) {
    heldConnections_.push_back(connection);
    return;
  }
  const std::string request = ReadRequest(connection);
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  (void)!send(connection, answer_.data(), static_cast<int>(answer_.size()), 0);
  shutdown(connection, kShutWrite);
  std::string rest;
  while (ReadMore(connection, rest)) {
  }
  CloseSocket(connection);
}

}  // namespace cadenzo::testing
