#include "scrape/export_markup.h"

namespace cadenzo {
namespace {

bool EndsUnquotedValue(char byte) {
  switch (byte) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '\f':
    case '"':
    case '\'':
    case '<':
    case '>':
    case '`':
      return true;
    default:
      return false;
  }
}

// Each byte of a non-ASCII character is escaped on its own, so the link
// carries exactly the bytes the site gave, whatever their code page.
bool NeedsEscapeInAddress(char byte) {
  return static_cast<unsigned char>(byte) >= 0x80 || EndsUnquotedValue(byte);
}

void AppendPercentEncoded(Text& out, char byte) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  const auto value = static_cast<unsigned char>(byte);
  out += '%';
  out += kHexDigits[value >> 4];
  out += kHexDigits[value & 0xF];
}

}  // namespace

Text TitleAsHtmlText(std::string_view title) {
  Text text;
  text.reserve(title.size());
  for (const char byte : title) {
    if (byte == '<') {
      text += "&lt;";
    } else if (byte == '>') {
      text += "&gt;";
    } else {
      text += byte;
    }
  }
  return text;
}

Text AddressAsUnquotedValue(std::string_view address) {
  Text value;
  value.reserve(address.size());
  for (const char byte : address) {
    if (NeedsEscapeInAddress(byte)) {
      AppendPercentEncoded(value, byte);
    } else {
      value += byte;
    }
  }
  return value;
}

}  // namespace cadenzo
