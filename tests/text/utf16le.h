#pragma once

#include <string>
#include <string_view>

namespace cadenzo::testing {

// The UTF-16LE bytes of `units`, as the conversions take and give them.
inline std::string LittleEndian(std::u16string_view units) {
  std::string bytes;
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The same with the terminating zero unit.
inline std::string TerminatedLittleEndian(std::u16string_view units) {
  return LittleEndian(units) + std::string(2, '\0');
}

}  // namespace cadenzo::testing
