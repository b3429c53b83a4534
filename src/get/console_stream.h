#pragma once

#include <string_view>

namespace cadenzo {

// Standard output or standard error, written in UTF-8: on Windows a console
// is given the text's characters (WriteConsoleW), whatever its code page, so
// Chinese and Hangul show as they are; a file or a pipe gets the bytes.
class ConsoleStream {
 public:
  enum class Which { kOut, kErr };

  explicit ConsoleStream(Which which);

  // A terminal, or a console on Windows.
  bool Terminal() const { return terminal_; }
  // Writes all of `utf8` now, unbuffered; false when it cannot (a pipe whose
  // reader has gone, a full disk).
  bool Write(std::string_view utf8);

 private:
#ifdef _WIN32
  void* handle_;
#else
  int fd_;
#endif
  bool terminal_;
};

}  // namespace cadenzo
