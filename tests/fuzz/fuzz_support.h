#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace cadenzo::fuzz {

// Splits an input into `count` fields at its first count - 1 zero bytes, so a
// seed reads as its parts joined by NUL; the last field keeps any further zero
// bytes, and fields the input does not reach are empty.
inline std::vector<std::string_view> Fields(const std::uint8_t* data, std::size_t size,
                                            std::size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> fields;
  while (fields.size() + 1 < count) {
    const std::size_t end = rest.find('\0');
    fields.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  fields.push_back(rest);
  return fields;
}

// Byte `i` of a field of small settings, 0 where the field is shorter.
inline unsigned Setting(std::string_view settings, std::size_t i) {
  return i < settings.size() ? static_cast<unsigned char>(settings[i]) : 0u;
}

// A signed position from two setting bytes, low byte first: -32768..32767.
inline int Position(std::string_view settings, std::size_t i) {
  return static_cast<std::int16_t>(Setting(settings, i) | Setting(settings, i + 1) << 8);
}

// Stops the run with the broken rule's name, so libFuzzer keeps the input.
inline void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "rule broken: %s\n", rule);
  std::abort();
}

}  // namespace cadenzo::fuzz
