#include "get/run_report.h"

#include <algorithm>

#include "get/utf8_text.h"

namespace cadenzo {
namespace {

// Columns of a terminal line the progress takes at most, so that it never
// wraps, which would leave a line behind at each redraw.
constexpr std::size_t kLineColumns = 76;
constexpr std::chrono::milliseconds kRedrawEvery{100};
constexpr std::string_view kToLineStart = "\r";
constexpr std::string_view kClearToEnd = "\x1B[K";

// Its start of at most kLineColumns columns: a character past U+1100 (CJK,
// Hangul) is taken to fill two.
std::string OnTerminalLine(const std::string& utf8) {
  std::size_t columns = 0;
  std::size_t end = 0;
  while (end < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[end]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::size_t width = lead >= 0xE1 ? 2 : 1;
    if (columns + width > kLineColumns || end + length > utf8.size()) break;
    columns += width;
    end += length;
  }
  return utf8.substr(0, end);
}

}  // namespace

// A problem may take several lines, and tabs; no other control character of
// a site's or a file's text reaches the terminal.
void RunReport::Problem(const std::string& utf8) {
  EndProgress();
  std::string text = utf8;
  std::replace_if(
      text.begin(), text.end(),
      [](char c) {
        return c != '\n' && c != '\t' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
      },
      ' ');
  err_.Write("cadenzo-get: " + text + "\n");
}

void RunReport::Note(const std::string& utf8) {
  if (quiet_) return;
  EndProgress();
  err_.Write(OnOneLine(utf8) + "\n");
}

void RunReport::Progress(const std::string& utf8, bool now) {
  if (!Redraws()) return;
  const Clock::time_point time = Clock::now();
  if (!now && lineShown_ && time - drawn_ < kRedrawEvery) return;
  drawn_ = time;
  Draw(utf8);
}

void RunReport::EndProgress() {
  if (!lineShown_) return;
  err_.Write(std::string(kToLineStart) + std::string(kClearToEnd));
  lineShown_ = false;
}

void RunReport::Draw(const std::string& utf8) {
  err_.Write(std::string(kToLineStart) + OnTerminalLine(OnOneLine(utf8)) +
             std::string(kClearToEnd));
  lineShown_ = true;
}

}  // namespace cadenzo
