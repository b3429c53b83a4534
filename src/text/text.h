#pragma once

#include <string>
#include <string_view>

namespace cadenzo {

// A GBK (code page 936) string. It never holds a zero byte; lengths and
// positions count bytes, positions start at 1, and -1 means "not found".
using Text = std::string;

// Bytes of any content: fetched pages, UTF-16LE code units, request slots.
using Bytes = std::string;

// The text a byte string carries: everything before its first zero byte.
inline Text AsText(std::string_view bytes) {
  return Text(bytes.substr(0, bytes.find('\0')));
}

// True when the byte starts a double-byte GBK character. 0x80 is the euro
// sign and 0xFF a character of its own: the GBK table writes both as single
// bytes, so neither may swallow the byte after it.
constexpr bool IsLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when the four bytes at `i` are the four-byte form of a character GBK
// lacks: lead byte 81-FE, digit, lead byte 81-FE, digit. A GBK trail byte is
// never a digit, so no double-byte character can be taken for one.
constexpr bool IsFourByteForm(std::string_view text, std::size_t i) {
  return i + 3 < text.size() && IsLeadByte(text[i]) && IsAsciiDigit(text[i + 1]) &&
         IsLeadByte(text[i + 2]) && IsAsciiDigit(text[i + 3]);
}

// Byte length of the character that starts at `i`: 4 for a four-byte form, 2
// for any other lead byte with a byte after it, else 1.
constexpr std::size_t CharacterLength(std::string_view text, std::size_t i) {
  if (!IsLeadByte(text[i])) return 1;
  if (IsFourByteForm(text, i)) return 4;
  return i + 1 < text.size() ? 2 : 1;
}

}  // namespace cadenzo
