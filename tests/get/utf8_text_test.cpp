#include "get/utf8_text.h"

#include <gtest/gtest.h>

#include "utf8_literals.h"

namespace cadenzo {
namespace {

using testing::Utf8;

// An address is written in UTF-8 as the site gave it only when its bytes are
// UTF-8; anything else is read as GBK, as the window shows it.
TEST(Utf8TextTest, TakesAnAddressAsUtf8OnlyWhenItIs) {
  struct Case {
    const char* name;
    std::string bytes;
    bool isUtf8;
    std::string utf8;
  } cases[] = {
      {"ASCII", "/mp3/1.mp3", true, "/mp3/1.mp3"},
      {"UTF-8 up to four bytes", Utf8(u8"/夜/\U0001F319"), true, Utf8(u8"/夜/\U0001F319")},
      {"GBK", "/\xD2\xB9\xBA\xBD", false, Utf8(u8"/夜航")},
      {"an overlong slash, read as GBK", "\xC0\xAF", false, Utf8(u8"蜡")},
      {"a surrogate", "\xED\xA0\x80", false, {}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, {}},
      {"a character cut short", "a\xE5\xA4", false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUtf8(c.bytes), c.isUtf8) << c.name;
    EXPECT_TRUE(IsUtf8(AddressUtf8(c.bytes))) << c.name;
    if (!c.utf8.empty()) {
      EXPECT_EQ(AddressUtf8(c.bytes), c.utf8) << c.name;
    }
  }
}

TEST(Utf8TextTest, QuotesALongTextCutOnOneLine) {
  EXPECT_EQ(ForMessage("a\tb\nc"), "a b c");
  std::string name;
  for (int i = 0; i < 1000; ++i) name += Utf8(u8"长");
  const std::string quoted = ForMessage(name);
  EXPECT_EQ(quoted, name.substr(0, 198) + Utf8(u8"…"));
  EXPECT_TRUE(IsUtf8(quoted));
}

}  // namespace
}  // namespace cadenzo
