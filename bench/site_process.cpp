/*
 * Starts the site program as a child process on a loopback port the kernel picked, then waits
 * until that port accepts connections. Root names the port without asking the child, because the
 * port is chosen before the spawn and passed to the child as --port. The destructor stops the
 * child and reaps it.
 */
#include "site_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace cadenzo::bench {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Binding to port 0 makes the kernel choose a free port; getsockname reads the chosen port back
// before the probe socket is closed.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

bool Accepts(int port) {
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const bool connected =
      connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(client);
  return connected;
}

}  // namespace

SiteProcess::SiteProcess(const std::vector<std::string>& options) : port_(FreePort()) {
  std::vector<std::string> arguments{CADENZO_SITE_PROGRAM, "--port", std::to_string(port_)};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // The pointers stay valid only while `arguments` lives; posix_spawn needs the closing null
  // entry.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // On failure pid_ stays 0, so Running is false and the destructor does nothing.
  if (posix_spawn(&pid_, CADENZO_SITE_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = 0;
    return;
  }
  // Polls at most 500 times, 10 ms apart (about 5 s), and returns even if the site never listens.
  for (int tries = 0; tries < 500 && !Accepts(port_); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

SiteProcess::~SiteProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waits for the child to end, so no zombie is left behind.
  waitpid(pid_, nullptr, 0);
}

std::string SiteProcess::Root() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace cadenzo::bench
