#include "text/code_pages.h"

#include <gtest/gtest.h>

#include <functional>

#include "utf16le.h"

namespace cadenzo {
namespace {

using Routine = std::function<std::string(std::string_view)>;

struct ConversionCase {
  const char* name;
  Routine routine;
  std::string input;
  std::string expected;
};

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, GivesTheExpectedBytes) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(c.routine(c.input), c.expected);
}

const Routine kUtf8BytesToGbk = [](std::string_view s) { return Utf8BytesToGbk(s); };
const Routine kUtf8BytesToUtf16 = [](std::string_view s) { return Utf8BytesToUtf16(s); };
const Routine kUtf16BytesToGbk = [](std::string_view s) { return Utf16BytesToGbk(s); };
const Routine kUtf8TextToGbk = [](std::string_view s) { return Utf8TextToGbk(s); };
const Routine kBig5ToGbk = [](std::string_view s) { return Big5ToGbk(s); };
const Routine kBig5ToSimplifiedGbk = [](std::string_view s) { return Big5ToSimplifiedGbk(s); };
const Routine kGbkToSimplified = [](std::string_view s) { return GbkToSimplified(s); };
const Routine kTextToUtf16 = [](std::string_view s) { return TextToUtf16(s); };
const Routine kTextToUtf16FromGbk = [](std::string_view s) { return TextToUtf16(s, 936); };
const Routine kUtf16ToText = [](std::string_view s) { return Utf16ToText(s); };

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionTest,
    ::testing::Values(
        ConversionCase{"EmptyUtf8BytesToGbk", kUtf8BytesToGbk, "", ""},
        ConversionCase{"EmptyUtf8BytesToUtf16", kUtf8BytesToUtf16, "", ""},
        ConversionCase{"EmptyUtf16BytesToGbk", kUtf16BytesToGbk, "", ""},
        ConversionCase{"EmptyUtf8TextToGbk", kUtf8TextToGbk, "", ""},
        ConversionCase{"EmptyBig5ToGbk", kBig5ToGbk, "", ""},
        ConversionCase{"EmptyBig5ToSimplified", kBig5ToSimplifiedGbk, "", ""},
        ConversionCase{"EmptyGbkToSimplified", kGbkToSimplified, "", ""},
        ConversionCase{"EmptyUtf16ToText", kUtf16ToText, "", ""},
        ConversionCase{"ChineseToGbk", kUtf8BytesToGbk, "\xE4\xB8\xAD\xE6\x96\x87",
                       "\xD6\xD0\xCE\xC4"},
        ConversionCase{"StopsAtNul", kUtf8BytesToGbk, Bytes({'a', 'b', 0, 'c', 'd'}), "ab"},
        ConversionCase{"ComposesCombiningMark", kUtf8BytesToGbk, "e\xCC\x81", "\xA8\xA6"},
        ConversionCase{"IllFormedUtf8BecomesQuestionMark", kUtf8BytesToGbk,
                       "a\xFF"
                       "b",
                       "a?b"},
        ConversionCase{"TruncatedSequence", kUtf8BytesToGbk, "a\xE4\xB8", "a?"},
        // U+1F600, written in its four-byte form.
        ConversionCase{"CharacterGbkLacks", kUtf8BytesToGbk, "\xF0\x9F\x98\x80x",
                       "\x94\x39\xFC\x36x"},
        ConversionCase{"Utf16KeepsZeroBytes", kUtf8BytesToUtf16, Bytes({'a', 0, 0xE4, 0xB8, 0xAD}),
                       Bytes({'a', 0, 0, 0, 0x2D, 0x4E})},
        ConversionCase{"UnpairedSurrogateBecomesQuestionMark", kUtf16BytesToGbk,
                       Bytes({0x00, 0xD8, 'a', 0}), "?a"},
        ConversionCase{"Utf16OddByteIgnored", kUtf16BytesToGbk, Bytes({'a', 0, 'b'}), "a"},
        ConversionCase{"Utf16StopsAtZeroUnit", kUtf16BytesToGbk, Bytes({'a', 0, 0, 0, 'b', 0}),
                       "a"},
        ConversionCase{"AsciiText", kUtf8TextToGbk, "abc", "abc"},
        ConversionCase{"ChineseText", kUtf8TextToGbk, "\xE4\xB8\xAD", "\xD6\xD0"},
        // The combining acute accent stays a character of its own, U+0301.
        ConversionCase{"TextDoesNotCompose", kUtf8TextToGbk, "e\xCC\x81", "e\x81\x30\xBC\x37"},
        ConversionCase{"TextToUtf16Terminated", kTextToUtf16, "ab", Bytes({'a', 0, 'b', 0, 0, 0})},
        // Sized by the GBK reading: three UTF-8 bytes read as GBK take two units.
        ConversionCase{"TextToUtf16PaddedToAnsiSize", kTextToUtf16, "\xE4\xB8\xAD",
                       Bytes({0x2D, 0x4E, 0, 0, 0, 0})},
        ConversionCase{"TextToUtf16FromGbk", kTextToUtf16FromGbk, "\xD6\xD0",
                       Bytes({0x2D, 0x4E, 0, 0})},
        ConversionCase{"Utf16ToAnsiText", kUtf16ToText, Bytes({0x2D, 0x4E, 0, 0, 'x', 0}),
                       "\xD6\xD0"},
        ConversionCase{"Big5Traditional", kBig5ToGbk, "\xC1\x63\xC5\xE9", "\xB7\xB1\xF3\x77"},
        ConversionCase{"Big5Simplified", kBig5ToSimplifiedGbk, "\xC1\x63\xC5\xE9",
                       "\xB7\xB1\xCC\xE5"},
        ConversionCase{"Big5StopsAtNul", kBig5ToGbk, Bytes({'a', 0, 'b'}), "a"},
        // The hyphenation point (Big5 A1 45, U+2027) is not in GBK: it takes its
        // four-byte form and the rest of the text is kept.
        ConversionCase{"Big5CharacterGbkLacksKeepsRest", kBig5ToGbk, "\xA1\x45xy",
                       "\x81\x36\xA6\x34xy"},
        ConversionCase{"SimplifiesTraditional", kGbkToSimplified,
                       "a\xF3\x77"
                       "b",
                       "a\xCC\xE5"
                       "b"},
        ConversionCase{"KeepsSimplifiedAndAscii", kGbkToSimplified, "\xD6\xD0\xCE\xC4 x",
                       "\xD6\xD0\xCE\xC4 x"},
        // 儸 simplifies to a character GBK lacks: the original stays, at its length.
        ConversionCase{"KeepsCharacterWhoseSimplifiedFormGbkLacks", kGbkToSimplified,
                       "a\x83\xAC"
                       "b",
                       "a\x83\xAC"
                       "b"},
        ConversionCase{"KeepsLoneLeadByte", kGbkToSimplified, "x\xB0", "x\xB0"},
        // 가 (82 37 CF 35) stays as it is; 體 after it is simplified.
        ConversionCase{"KeepsFourByteForms", kGbkToSimplified, "\x82\x37\xCF\x35\xF3\x77",
                       "\x82\x37\xCF\x35\xCC\xE5"}),
    [](const auto& info) { return std::string(info.param.name); });

using testing::LittleEndian;
using testing::TerminatedLittleEndian;

std::string AsBytes(std::u8string_view utf8) {
  return std::string(utf8.begin(), utf8.end());
}

// Characters through every conversion into the program and back out. The
// four-byte forms are those of the GB18030 mapping table (as glibc's iconv
// gives them), written out rather than taken from the code under test.
struct CharacterCase {
  const char* name;
  std::u8string_view utf8;
  std::u16string_view utf16;
  std::string gbk;               // with base and combining marks composed
  std::string gbkAsWritten;      // by the conversions that do not compose
  std::u16string_view readBack;  // the characters `gbk` holds
};

class CharacterTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTest, ConvertsIntoGbkAndBack) {
  const CharacterCase& c = GetParam();
  EXPECT_EQ(Utf8BytesToGbk(AsBytes(c.utf8)), c.gbk);
  EXPECT_EQ(Utf16BytesToGbk(LittleEndian(c.utf16)), c.gbk);
  EXPECT_EQ(Utf8TextToGbk(AsBytes(c.utf8)), c.gbkAsWritten);
  EXPECT_EQ(Utf16ToText(TerminatedLittleEndian(c.utf16), kCodePageGbk), c.gbkAsWritten);
  EXPECT_EQ(TextToUtf16(c.gbk, kCodePageGbk), TerminatedLittleEndian(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterTest,
    ::testing::Values(
        CharacterCase{"Hangul", u8"\uAC00\uD55C", u"\uAC00\uD55C",
                      "\x82\x37\xCF\x35\x83\x36\x84\x33", "\x82\x37\xCF\x35\x83\x36\x84\x33",
                      u"\uAC00\uD55C"},
        CharacterCase{"Emoji", u8"\U0001F600", u"\U0001F600", "\x94\x39\xFC\x36",
                      "\x94\x39\xFC\x36", u"\U0001F600"},
        CharacterCase{"CjkExtensionB", u8"\U00020000", u"\U00020000", "\x95\x32\x82\x36",
                      "\x95\x32\x82\x36", u"\U00020000"},
        // GBK's own single byte, not GB18030's A2 E3.
        CharacterCase{"EuroSign", u8"\u20AC", u"\u20AC", "\x80", "\x80", u"\u20AC"},
        CharacterCase{"BaseAndCombiningMark", u8"e\u0301", u"e\u0301", "\xA8\xA6",
                      "e\x81\x30\xBC\x37", u"\u00E9"},
        CharacterCase{"DecomposedHangul", u8"\u1100\u1161", u"\u1100\u1161", "\x82\x37\xCF\x35",
                      "\x81\x33\x9D\x36\x81\x33\xA7\x33", u"\uAC00"},
        CharacterCase{"CharacterGbkHas", u8"\u4E2D", u"\u4E2D", "\xD6\xD0", "\xD6\xD0", u"\u4E2D"},
        CharacterCase{"AllKindsTogether", u8"x\uAC00\u4E2D\U0001F600\u20AC7",
                      u"x\uAC00\u4E2D\U0001F600\u20AC7",
                      "x\x82\x37\xCF\x35\xD6\xD0\x94\x39\xFC\x36\x80"
                      "7",
                      "x\x82\x37\xCF\x35\xD6\xD0\x94\x39\xFC\x36\x80"
                      "7",
                      u"x\uAC00\u4E2D\U0001F600\u20AC7"},
        // Each ill-formed sequence reads as U+FFFD.
        CharacterCase{"IllFormedUtf8",
                      u8"a\xFF"
                      "b\xE4\xB8",
                      u"a\uFFFDb\uFFFD", "a?b?", "a?b?", u"a?b?"},
        // U+FFFD stands for input already lost, as ill-formed input does.
        CharacterCase{"ReplacementCharacter", u8"a\uFFFD", u"a\uFFFD", "a?", "a?", u"a?"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a base character and the marks after it are composed; a character
// without a mark keeps its code point, so text GBK holds exactly keeps its
// bytes.
struct CompositionCase {
  const char* name;
  std::u8string_view utf8;
  std::u16string_view utf16;
  std::string gbk;
};

class CompositionTest : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(CompositionTest, ComposesOnlyCombiningSequences) {
  const CompositionCase& c = GetParam();
  EXPECT_EQ(Utf8BytesToGbk(AsBytes(c.utf8)), c.gbk);
  EXPECT_EQ(Utf16BytesToGbk(LittleEndian(c.utf16)), c.gbk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompositionTest,
    ::testing::Values(
        // Compatibility ideographs that canonical composition alone would turn
        // into other characters (C0 C9 and D8 A3).
        CompositionCase{"SingletonF92C", u8"\uF92C", u"\uF92C", "\xFD\x9C"},
        CompositionCase{"SingletonFA0C", u8"\uFA0C", u"\uFA0C", "\xFE\x40"},
        CompositionCase{"SingletonsAmidComposedText", u8"a\uF92C\u4E2D\uFA0C",
                        u"a\uF92C\u4E2D\uFA0C", "a\xFD\x9C\xD6\xD0\xFE\x40"},
        CompositionCase{"SingletonKeepsItselfBeforeAMark", u8"\uF92C\u0301", u"\uF92C\u0301",
                        "\xFD\x9C\x81\x30\xBC\x37"},
        CompositionCase{"BaseAndMark", u8"e\u0301", u"e\u0301", "\xA8\xA6"},
        CompositionCase{"BaseAndTwoMarks", u8"u\u0308\u0301", u"u\u0308\u0301", "\xA8\xB6"},
        CompositionCase{"SequencesApart", u8"e\u0301\u4E2De\u0301\uF92C",
                        u"e\u0301\u4E2De\u0301\uF92C", "\xA8\xA6\xD6\xD0\xA8\xA6\xFD\x9C"},
        CompositionCase{"MarkWithoutBase", u8"\u0301e", u"\u0301e",
                        "\x81\x30\xBC\x37"
                        "e"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePagesTest, UnknownCodePageGivesEmptyResult) {
  EXPECT_EQ(TextToUtf16("abc", 12345), std::string(8, '\0'));
  EXPECT_EQ(Utf16ToText(std::string("a\0", 2), 12345), "");
}

TEST(CodePagesTest, LargePageConvertsWhole) {
  std::string page;
  for (int i = 0; i < 20000; ++i) page += "<li>\xE4\xB8\xAD\xE6\x96\x87</li>\n";
  const Text gbk = Utf8BytesToGbk(page);
  EXPECT_EQ(gbk.size(), 20000u * 14);
}

}  // namespace
}  // namespace cadenzo
