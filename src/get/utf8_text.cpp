#include "get/utf8_text.h"

#include <algorithm>

#include "text/code_pages.h"
#include "text/shown_characters.h"

namespace cadenzo {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed character at the start of `bytes`, 0 when
// there is none.
std::size_t Utf8CharacterLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(bytes[i]))) return 0;
  }
  return length;
}

}  // namespace

std::string ShownUtf8(std::string_view gbk) {
  return Utf16ToText(GbkToShownUtf16(gbk), kCodePageUtf8);
}

Text GbkFromUtf8(std::string_view utf8) {
  return Utf8TextToGbk(utf8);
}

std::string AddressUtf8(std::string_view siteBytes) {
  if (IsUtf8(siteBytes)) return std::string(siteBytes);
  return ShownUtf8(AsText(siteBytes));
}

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = Utf8CharacterLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::string OnOneLine(std::string utf8) {
  std::replace_if(
      utf8.begin(), utf8.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
  return utf8;
}

std::string ForMessage(std::string_view utf8) {
  constexpr std::size_t kLongestQuoted = 200;
  const std::string_view shown = CutUtf8(utf8, kLongestQuoted);
  return OnOneLine(std::string(shown)) + (shown.size() < utf8.size() ? "\xE2\x80\xA6" : "");
}

std::string_view CutUtf8(std::string_view utf8, std::size_t limit) {
  if (utf8.size() <= limit) return utf8;
  std::size_t end = limit;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(utf8[end]))) --end;
  return utf8.substr(0, end);
}

}  // namespace cadenzo
