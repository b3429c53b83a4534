/*
 * Holds the standard handle chosen at construction. A console gets the text as UTF-16 through
 * WriteConsoleW, and a file or pipe gets the UTF-8 bytes through WriteFile. Both paths write in
 * pieces of at most 32768 units and loop until everything is written.
 */
#include <windows.h>

#include <algorithm>

#include "get/console_stream.h"
#include "get/windows_utf16.h"

namespace cadenzo {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

}  // namespace

ConsoleStream::ConsoleStream(Which which)
    : handle_(GetStdHandle(which == Which::kOut ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE)),
      terminal_(IsConsole(handle_)) {
  // The progress line goes back to its start and clears what follows it.
  DWORD mode = 0;
  if (terminal_ && GetConsoleMode(handle_, &mode)) {
    SetConsoleMode(handle_, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

bool ConsoleStream::Write(std::string_view utf8) {
  // Bounds each call: 32768 UTF-16 units to a console, or 32768 bytes to a file.
  constexpr std::size_t kPiece = 1 << 15;
  if (terminal_) {
    const std::wstring wide = Utf16FromUtf8(utf8);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
      DWORD written = 0;
      std::size_t piece = std::min(rest.size(), kPiece);
      // A pair of surrogates goes in one piece.
      if (piece < rest.size() && rest[piece - 1] >= 0xD800 && rest[piece - 1] <= 0xDBFF) --piece;
      if (!WriteConsoleW(handle_, rest.data(), static_cast<DWORD>(piece), &written, nullptr) ||
          written == 0) {
        return false;
      }
      // written counts UTF-16 units, so the rest starts just after what the console took.
      rest.remove_prefix(written);
    }
    return true;
  }
  while (!utf8.empty()) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min(utf8.size(), kPiece));
    if (!WriteFile(handle_, utf8.data(), piece, &written, nullptr) || written == 0) return false;
    utf8.remove_prefix(written);
  }
  return true;
}

}  // namespace cadenzo
