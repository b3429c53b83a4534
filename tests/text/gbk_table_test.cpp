// Walks the whole GBK table (code page 936 as ICU's windows-936-2000 holds it)
// and every other character, through the routines that write and read GBK.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/code_pages.h"
#include "utf16le.h"

namespace cadenzo {
namespace {

using testing::LittleEndian;
using testing::TerminatedLittleEndian;

struct GbkCharacter {
  std::string bytes;
  char32_t codePoint;
};

std::u16string Utf16Of(char32_t c) {
  if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
  const char32_t offset = c - 0x10000;
  return {static_cast<char16_t>(0xD800 + (offset >> 10)),
          static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

std::string Utf8Of(char32_t c) {
  std::string utf8;
  const auto add = [&](char32_t bits) { utf8 += static_cast<char>(bits); };
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
    add(0xC0 | c >> 6);
    add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    add(0xE0 | c >> 12);
    add(0x80 | (c >> 6 & 0x3F));
    add(0x80 | (c & 0x3F));
  } else {
    add(0xF0 | c >> 18);
    add(0x80 | (c >> 12 & 0x3F));
    add(0x80 | (c >> 6 & 0x3F));
    add(0x80 | (c & 0x3F));
  }
  return utf8;
}

// The reference table, read without substitution in either direction.
class GbkTable {
 public:
  GbkTable() {
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open("windows-936-2000", &status));
    ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter_.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    roundTrip_.reset(uset_openEmpty());
    ucnv_getUnicodeSet(converter_.get(), roundTrip_.get(), UCNV_ROUNDTRIP_SET, &status);
  }

  // The character the table maps these bytes to and back, if any.
  std::optional<char32_t> Read(const std::string& bytes) const {
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter_.get(), units, 4, bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || length != 1) return std::nullopt;
    if (Write(units[0]) != bytes) return std::nullopt;
    return units[0];
  }

  bool Has(char32_t c) const { return uset_contains(roundTrip_.get(), static_cast<UChar32>(c)); }

  // The bytes of a character, "" when the table lacks it.
  std::string Write(char32_t c) const {
    const std::u16string units = Utf16Of(c);
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter_.get(), bytes, sizeof bytes,
                                           reinterpret_cast<const UChar*>(units.data()),
                                           static_cast<int32_t>(units.size()), &status);
    return U_SUCCESS(status) ? std::string(bytes, static_cast<std::size_t>(length)) : "";
  }

  std::vector<GbkCharacter> Characters() const {
    std::vector<GbkCharacter> characters;
    const auto add = [&](std::string bytes) {
      if (const std::optional<char32_t> c = Read(bytes)) characters.push_back({bytes, *c});
    };
    for (int byte = 0x01; byte <= 0x80; ++byte) add(std::string(1, static_cast<char>(byte)));
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        add({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
    return characters;
  }

 private:
  struct Closer {
    void operator()(UConverter* c) const { ucnv_close(c); }
    void operator()(USet* s) const { uset_close(s); }
  };
  std::unique_ptr<UConverter, Closer> converter_;
  std::unique_ptr<USet, Closer> roundTrip_;
};

TEST(GbkTableTest, EveryGbkCharacterKeepsItsBytesBothWays) {
  const std::vector<GbkCharacter> characters = GbkTable().Characters();
  ASSERT_GT(characters.size(), 21000u);  // the walk is over the table, not an empty one
  for (const GbkCharacter& c : characters) {
    const std::string utf16 = LittleEndian(Utf16Of(c.codePoint));
    const std::string terminated = TerminatedLittleEndian(Utf16Of(c.codePoint));
    const std::string utf8 = Utf8Of(c.codePoint);
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<int>(c.codePoint));
    ASSERT_EQ(TextToUtf16(c.bytes, kCodePageGbk), terminated);
    ASSERT_EQ(Utf16ToText(terminated, kCodePageGbk), c.bytes);
    ASSERT_EQ(Utf16BytesToGbk(utf16), c.bytes);
    ASSERT_EQ(Utf8BytesToGbk(utf8), c.bytes);
    ASSERT_EQ(Utf8TextToGbk(utf8), c.bytes);
  }
}

// All of the table in one text, so that characters meet their neighbours.
TEST(GbkTableTest, TheWholeTableInOneTextKeepsItsBytes) {
  std::string gbk;
  std::u16string units;
  std::string utf8;
  for (const GbkCharacter& c : GbkTable().Characters()) {
    gbk += c.bytes;
    units += Utf16Of(c.codePoint);
    utf8 += Utf8Of(c.codePoint);
  }
  EXPECT_EQ(TextToUtf16(gbk, kCodePageGbk), TerminatedLittleEndian(units));
  EXPECT_EQ(Utf16ToText(TerminatedLittleEndian(units), kCodePageGbk), gbk);
  EXPECT_EQ(Utf8BytesToGbk(utf8), gbk);
}

// Checks one character the table lacks on its own.
void ExpectComesBack(const GbkTable& table, char32_t c) {
  const std::string utf16 = TerminatedLittleEndian(Utf16Of(c));
  const Text gbk = Utf16ToText(utf16, kCodePageGbk);
  if (gbk.size() == 4) {
    EXPECT_EQ(TextToUtf16(gbk, kCodePageGbk), utf16) << std::hex << static_cast<int>(c);
    return;
  }
  EXPECT_EQ(gbk.size(), 2u) << std::hex << static_cast<int>(c);
  const std::optional<char32_t> privateUse = table.Read(gbk);
  EXPECT_TRUE(privateUse && *privateUse >= 0xE000 && *privateUse <= 0xF8FF)
      << std::hex << static_cast<int>(c);
}

// A character the table lacks is written so that reading the text gives it
// back. The exceptions are the few that GB18030 gives two-byte codes of the
// table's private-use area: their bytes are GB18030's, read back as the
// table's private-use character. Characters go in blocks, and one by one
// where a block does not come back whole.
TEST(GbkTableTest, EveryOtherCharacterComesBack) {
  const GbkTable table;
  constexpr char32_t kBlock = 0x1000;
  for (char32_t first = 0; first <= 0x10FFFF; first += kBlock) {
    std::vector<char32_t> lacking;
    std::u16string units;
    for (char32_t c = std::max<char32_t>(first, 1); c < first + kBlock; ++c) {
      if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFD || table.Has(c)) continue;
      lacking.push_back(c);
      units += Utf16Of(c);
    }
    const std::string utf16 = TerminatedLittleEndian(units);
    if (TextToUtf16(Utf16ToText(utf16, kCodePageGbk), kCodePageGbk) == utf16) continue;
    for (const char32_t c : lacking) ExpectComesBack(table, c);
    ASSERT_FALSE(HasFailure());
  }
}

}  // namespace
}  // namespace cadenzo
