/*
 * Writes UTF-8 text straight to the standard output or error descriptor, looping over partial
 * writes until every byte has gone.
 */
#include "get/console_stream.h"

#include <unistd.h>

#include <cerrno>

namespace cadenzo {

ConsoleStream::ConsoleStream(Which which)
    : fd_(which == Which::kOut ? STDOUT_FILENO : STDERR_FILENO), terminal_(::isatty(fd_) == 1) {}

bool ConsoleStream::Write(std::string_view utf8) {
  while (!utf8.empty()) {
    const ssize_t written = ::write(fd_, utf8.data(), utf8.size());
    // A signal that cuts a write short makes it try again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    utf8.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace cadenzo
