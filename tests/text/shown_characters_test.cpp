#include "text/shown_characters.h"

#include <gtest/gtest.h>

#include "text/code_pages.h"

namespace cadenzo {
namespace {

// UTF-16LE of the units, as the conversions write it.
Bytes Le(std::u16string_view units) {
  Bytes bytes;
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// TextToUtf16 without its terminator and the zero units after it.
Bytes AsGbkReadsIt(std::string_view gbk) {
  Bytes utf16 = TextToUtf16(gbk, kCodePageGbk);
  while (utf16.size() >= 2 && utf16[utf16.size() - 1] == '\0' && utf16[utf16.size() - 2] == '\0') {
    utf16.resize(utf16.size() - 2);
  }
  return utf16;
}

TEST(ShownCharactersTest, ReadsGb18030sCharactersForTheGbkPrivateUseCodes) {
  struct Case {
    const char* name;
    Text gbk;
    std::u16string shown;
  };
  const Case cases[] = {
      {"m with acute", "\xA8\xBC", u"\u1E3F"},
      {"n with grave", "\xA8\xBF", u"\u01F9"},
      {"ideographic description mark", "\xA9\x8A", u"\u2FF0"},
      {"radical", "\xFE\x50", u"\u2E81"},
      {"extension A character", "\xFE\x55", u"\u3473"},
      // GBK writes the euro sign as 80, so A2E3 stays what GBK reads.
      {"euro sign of GB18030", "\xA2\xE3", u"\uE76C"},
      {"user-defined area", "\xAA\xA1", u"\uE000"},
      {"among other characters", "m\xA8\xBC\xD6\xD0\x82\x37\xCF\x35", u"mḿ中가"},
      {"ends at the first zero byte", Text("\xA8\xBC\0\xA8\xBC", 5), u"\u1E3F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkToShownUtf16(c.gbk), Le(c.shown)) << c.name;
    EXPECT_EQ(Utf16ToText(Le(c.shown), kCodePageGbk), c.gbk.substr(0, c.gbk.find('\0'))) << c.name;
  }
}

// Only the private-use codes change, each to a character that is not private
// use and that GBK writes as that code again.
TEST(ShownCharactersTest, ChangesEightyOneCodesEachOfWhichComesBack) {
  int changed = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const Text code{static_cast<char>(lead), static_cast<char>(trail)};
      const Bytes shown = GbkToShownUtf16(code);
      if (shown == AsGbkReadsIt(code)) continue;
      ++changed;
      ASSERT_EQ(shown.size(), 2u) << std::hex << lead << trail;
      const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(shown[0]) |
                                                  static_cast<unsigned char>(shown[1]) << 8);
      EXPECT_FALSE(unit >= 0xE000 && unit <= 0xF8FF) << std::hex << lead << trail;
      EXPECT_EQ(Utf16ToText(shown, kCodePageGbk), code) << std::hex << lead << trail;
    }
  }
  EXPECT_EQ(changed, 81);
}

}  // namespace
}  // namespace cadenzo
