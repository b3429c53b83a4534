// Every conversion into GBK gives whole characters and no NUL, whatever bytes
// it is given; ASCII passes through unchanged.
#include <algorithm>

#include "fuzz_support.h"
#include "gb18030_form.h"
#include "text/code_pages.h"

namespace cadenzo {
namespace {

using fuzz::Require;

// Checks each byte as unsigned, so bytes 0x80 and above count as non-ASCII even where char is
// signed.
bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Text passes only if it has no NUL and forms whole GB18030 characters.
void RequireGbkText(const Text& text, const char* rule) {
  Require(text.find('\0') == Text::npos && fuzz::IsWellFormedGb18030(text), rule);
}

// Feeds the same arbitrary bytes to every conversion into GBK, whether or not they are valid in
// that conversion's source encoding.
void CheckIntoGbk(std::string_view bytes) {
  const Text fromUtf8 = Utf8BytesToGbk(bytes);
  RequireGbkText(fromUtf8, "Utf8BytesToGbk gives whole characters");
  // Only for all-ASCII input is the UTF-8 conversion expected to return the same bytes.
  if (IsAscii(bytes)) Require(fromUtf8 == AsText(bytes), "Utf8BytesToGbk keeps ASCII");
  RequireGbkText(Utf16BytesToGbk(bytes), "Utf16BytesToGbk gives whole characters");
  RequireGbkText(Utf8TextToGbk(bytes), "Utf8TextToGbk gives whole characters");
  RequireGbkText(Big5ToGbk(bytes), "Big5ToGbk gives whole characters");
  RequireGbkText(Big5ToSimplifiedGbk(bytes), "Big5ToSimplifiedGbk gives whole characters");
  RequireGbkText(Utf16ToText(bytes, kCodePageGbk), "Utf16ToText gives whole characters");
  // Simplifying keeps the form of well-formed text, and any text's length.
  RequireGbkText(GbkToSimplified(fromUtf8), "GbkToSimplified gives whole characters");
  Require(GbkToSimplified(bytes).size() == AsText(bytes).size(), "GbkToSimplified keeps length");
}

void CheckIntoUtf16(std::string_view bytes) {
  Require(Utf8BytesToUtf16(bytes).size() % 2 == 0, "Utf8BytesToUtf16 gives whole units");
  // Each code page is expected to give an even number of bytes ending in a two-byte zero
  // terminator, so even empty input gives at least 2 bytes.
  for (const int codePage : {kCodePageUtf8, kCodePageGbk, kCodePageBig5}) {
    const Bytes units = TextToUtf16(bytes, codePage);
    Require(units.size() >= 2 && units.size() % 2 == 0 && units.ends_with(std::string(2, '\0')),
            "TextToUtf16 gives whole units and a terminator");
  }
}

}  // namespace
}  // namespace cadenzo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The fuzzer's bytes are viewed in place, not copied, and both groups of checks read the same
  // view.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cadenzo::CheckIntoGbk(bytes);
  cadenzo::CheckIntoUtf16(bytes);
  return 0;
}
