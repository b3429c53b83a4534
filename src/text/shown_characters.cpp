#include "text/shown_characters.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <map>

#include "text/code_pages.h"
#include "text/gbk_decoding.h"
#include "text/icu_converters.h"

namespace cadenzo {
namespace {

bool IsPrivateUse(char32_t c) {
  return c >= 0xE000 && c <= 0xF8FF;
}

// The one character the units spell, or 0 when they spell none or more.
char32_t OnlyCharacter(std::u16string_view units) {
  const auto length = static_cast<int32_t>(units.size());
  int32_t next = 0;
  UChar32 c = 0;
  if (length == 0) return 0;
  U16_NEXT(units.data(), next, length, c);
  return next == length && !U_IS_SURROGATE(c) ? static_cast<char32_t>(c) : 0;
}

void AppendUnits(std::u16string& units, char32_t c) {
  if (U16_LENGTH(c) == 1) {
    units += static_cast<char16_t>(c);
  } else {
    units += static_cast<char16_t>(U16_LEAD(c));
    units += static_cast<char16_t>(U16_TRAIL(c));
  }
}

char32_t Gb18030Character(std::string_view code) {
  UConverter* gb18030 = Gb18030Converter();
  if (gb18030 == nullptr) return 0;
  UChar units[4];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      ucnv_toUChars(gb18030, units, 4, code.data(), static_cast<int32_t>(code.size()), &status);
  if (U_FAILURE(status) || length <= 0) return 0;
  return OnlyCharacter(std::u16string_view(reinterpret_cast<const char16_t*>(units),
                                           static_cast<std::size_t>(length)));
}

// Every two-byte code whose GBK character is private-use while GB18030's is
// not, and whose GB18030 character GBK writes as that same code: the euro sign
// of A2E3 is written as 80, and stays private-use here.
std::map<char16_t, char32_t> FindShownCharacters() {
  std::map<char16_t, char32_t> shown;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string_view bytes(code, 2);
      const char32_t inGbk = OnlyCharacter(UnitsFromGbk(bytes));
      if (!IsPrivateUse(inGbk)) continue;
      const char32_t inGb18030 = Gb18030Character(bytes);
      if (inGb18030 == 0 || IsPrivateUse(inGb18030)) continue;
      std::u16string units;
      AppendUnits(units, inGb18030);
      const std::string_view asUtf16(reinterpret_cast<const char*>(units.data()), units.size() * 2);
      if (Utf16ToText(asUtf16, kCodePageGbk) == bytes) {
        shown.emplace(static_cast<char16_t>(inGbk), inGb18030);
      }
    }
  }
  return shown;
}

const std::map<char16_t, char32_t>& ShownCharacters() {
  static const std::map<char16_t, char32_t> shown = FindShownCharacters();
  return shown;
}

}  // namespace

Bytes GbkToShownUtf16(std::string_view gbk) {
  const std::map<char16_t, char32_t>& shownCharacters = ShownCharacters();
  std::u16string shown;
  for (const char16_t unit : UnitsFromGbk(gbk.substr(0, gbk.find('\0')))) {
    const auto replacement =
        IsPrivateUse(unit) ? shownCharacters.find(unit) : shownCharacters.end();
    AppendUnits(shown, replacement == shownCharacters.end() ? unit : replacement->second);
  }
  Bytes bytes(shown.size() * 2, '\0');
  for (std::size_t i = 0; i < shown.size(); ++i) {
    bytes[2 * i] = static_cast<char>(shown[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(shown[i] >> 8);
  }
  return bytes;
}

}  // namespace cadenzo
