#include "get/song_file_names.h"

#include <algorithm>
#include <string>

#include "get/utf8_text.h"
#include "scrape/windows_file_names.h"

namespace cadenzo {
namespace {

// Room for the extension and a " (99)" within the 255 bytes of a Linux name
// and the 255 UTF-16 units of a Windows one.
constexpr std::size_t kLongestStemBytes = 200;
constexpr std::size_t kLongestExtension = 8;

// The full-width forms yt-dlp writes too, so that a title reads as it was.
std::string_view Twin(char c) {
  switch (c) {
    case '/':
      return "\xE2\xA7\xB8";  // U+29F8 BIG SOLIDUS
    case '\\':
      return "\xE2\xA7\xB9";  // U+29F9 BIG REVERSE SOLIDUS
    case ':':
      return "\xEF\xBC\x9A";
    case '*':
      return "\xEF\xBC\x8A";
    case '?':
      return "\xEF\xBC\x9F";
    case '"':
      return "\xEF\xBC\x82";
    case '<':
      return "\xEF\xBC\x9C";
    case '>':
      return "\xEF\xBC\x9E";
    case '|':
      return "\xEF\xBD\x9C";
    default:
      return {};
  }
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string SafeStem(std::string_view utf8) {
  std::string stem;
  for (const char c : OnOneLine(std::string(utf8))) {
    const std::string_view twin = Twin(c);
    if (twin.empty()) {
      stem += c;
    } else {
      stem += twin;
    }
  }
  stem = std::string(CutUtf8(stem, kLongestStemBytes));
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
  const std::size_t start = stem.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : stem.substr(start);
}

// What comes after the last dot of the address's last part, before any query.
std::string ExtensionOf(std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  address = address.substr(address.rfind('/') + 1);
  const std::size_t dot = address.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view extension = address.substr(dot + 1);
  if (extension.empty() || extension.size() > kLongestExtension ||
      !std::all_of(extension.begin(), extension.end(), IsAsciiAlnum)) {
    return {};
  }
  return "." + std::string(extension);
}

// Only the ASCII part decides whether Windows takes a name for a device's.
bool NamesADevice(const std::string& name) {
  std::wstring ascii;
  for (const char c : name) {
    ascii += static_cast<unsigned char>(c) < 0x80 ? static_cast<wchar_t>(c) : L'x';
  }
  return !WindowsHoldsFileName(ascii);
}

std::string Lowered(std::string_view name) {
  std::string lowered(name);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
  return lowered;
}

}  // namespace

FileName SongFileName(std::string_view titleUtf8, std::string_view address,
                      std::string_view songIdUtf8) {
  FileName name{SafeStem(titleUtf8), ExtensionOf(address)};
  if (name.stem.empty()) name.stem = SafeStem(songIdUtf8);
  if (name.stem.empty()) name.stem = "song";
  if (NamesADevice(name.Whole())) name.stem += "_";
  return name;
}

void UniqueFileNames::Reserve(std::string_view name) {
  taken_.insert(Lowered(name));
}

std::string UniqueFileNames::Take(const FileName& name) {
  std::string unique = name.Whole();
  for (int copy = 2; taken_.count(Lowered(unique)) != 0; ++copy) {
    unique = name.stem + " (" + std::to_string(copy) + ")" + name.extension;
  }
  taken_.insert(Lowered(unique));
  return unique;
}

}  // namespace cadenzo
