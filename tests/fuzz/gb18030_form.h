#pragma once

#include <string_view>

namespace cadenzo::fuzz {

// True when the text is a sequence of whole characters: one byte below 0x80;
// two bytes, a lead 81-FE and a trail 40-7E or 80-FE; four bytes 81-FE, 30-39,
// 81-FE, 30-39; or one of code page 936's two single bytes above ASCII, 80 for
// the euro sign and FF for U+F8F5.
inline bool IsWellFormedGb18030(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto lead = [&](std::size_t i) { return byte(i) >= 0x81 && byte(i) <= 0xFE; };
  const auto digit = [&](std::size_t i) { return byte(i) >= 0x30 && byte(i) <= 0x39; };
  const auto trail = [&](std::size_t i) {
    return (byte(i) >= 0x40 && byte(i) <= 0x7E) || (byte(i) >= 0x80 && byte(i) <= 0xFE);
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t left = text.size() - i;
    if (byte(i) <= 0x80 || byte(i) == 0xFF) {
      i += 1;
    } else if (lead(i) && left >= 2 && trail(i + 1)) {
      i += 2;
    } else if (lead(i) && left >= 4 && digit(i + 1) && lead(i + 2) && digit(i + 3)) {
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace cadenzo::fuzz
