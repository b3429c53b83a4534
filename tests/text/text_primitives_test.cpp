#include "text/text_primitives.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

// 中文 in GBK is D6 D0 CE C4: the bytes "\xD0\xCE" only occur across the two
// characters, and "\xD0" is a trail byte.
constexpr char kZhongWen[] = "\xD6\xD0\xCE\xC4";

// Four-byte forms of characters GBK lacks, as GB18030 writes them: 가 is
// 82 37 CF 35 and 국 is 82 37 F4 30. Their second and fourth bytes are digits,
// and "\xCF\x35\x82\x37" occurs across 가가 as a four-byte form of its own.
constexpr char kGa[] = "\x82\x37\xCF\x35";
constexpr char kGuk[] = "\x82\x37\xF4\x30";
constexpr char kAcrossGaGa[] = "\xCF\x35\x82\x37";

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined += part;
  return joined;
}

struct FindCase {
  const char* name;
  std::string text;
  std::string needle;
  int start;
  bool ignoreCase;
  int expected;
};

class FindTextTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, FindsAtCharacterBoundaries) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindText(c.text, c.needle, c.start, c.ignoreCase), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    ::testing::Values(
        FindCase{"Plain", "hello world", "world", 1, false, 7},
        FindCase{"Absent", "hello", "xyz", 1, false, -1},
        FindCase{"StartSkipsEarlierMatch", "abcabc", "abc", 2, false, 4},
        FindCase{"StartAtMatch", "abcabc", "abc", 4, false, 4},
        FindCase{"StartBelowOneSearchesAll", "abc", "a", -5, false, 1},
        FindCase{"StartBeyondEnd", "abc", "c", 4, false, -1},
        FindCase{"EmptyNeedle", "abc", "", 1, false, 1},
        FindCase{"EmptyNeedleLaterStart", "abc", "", 2, false, 1},
        FindCase{"EmptyNeedleAtLastByte", "abc", "", 3, false, 1},
        FindCase{"EmptyNeedleStartBeyondEnd", "abc", "", 5, false, -1},
        FindCase{"EmptyText", "", "a", 1, false, -1},
        FindCase{"NeedleLongerThanText", "ab", "abc", 1, false, -1},
        FindCase{"DoubleByteNeedle", std::string("x") + kZhongWen, "\xCE\xC4", 1, false, 4},
        FindCase{"NoMatchAcrossCharacters", kZhongWen, "\xD0\xCE", 1, false, -1},
        FindCase{"NoMatchOnTrailByte",
                 "\xB0\x41"
                 "A",
                 "A", 1, false, 3},
        FindCase{"TrailByteOnly", "\xB0\x41", "A", 1, false, -1},
        FindCase{"MatchAfterRejectedTrailByte", "\xB0\x41\xB0\x41xA", "A", 1, false, 6},
        FindCase{"StartInsideCharacterRestartsThere", "\xB0\x41", "A", 2, false, 2},
        FindCase{"LongHighRunParity", "\xB0\xA1\xB0\xA1\xB0\xA1", "\xA1\xB0", 1, false, -1},
        FindCase{"IgnoreCaseFindsCapitals", "<li class=\"no2\">", "CLASS=\"No2\"", 1, true, 5},
        FindCase{"CaseSensitiveMissesCapitals", "<li class=\"no2\">", "CLASS", 1, false, -1},
        FindCase{"IgnoreCaseKeepsTrailBytes", "\xB0\x61", "\xB0\x41", 1, true, -1},
        FindCase{"IgnoreCaseNonLetterNeedle", "a-b", "-", 1, true, 2},
        FindCase{"FourByteForm", Join({"x", kZhongWen, kGa}), kGa, 1, false, 6},
        FindCase{"NoMatchAcrossFourByteForms", Join({kGa, kGa}), kAcrossGaGa, 1, false, -1},
        FindCase{"NoMatchAcrossFourByteFormsIgnoringCase", Join({kGa, kGa}), kAcrossGaGa, 1, true,
                 -1},
        FindCase{"MatchAfterTheFormItCrosses", Join({kGa, kGa, kAcrossGaGa}), kAcrossGaGa, 1, false,
                 9},
        FindCase{"DigitNotInsideFourByteForm", Join({kGa, "7"}), "7", 1, false, 5},
        FindCase{"DigitOnlyInsideFourByteForm", kGa, "5", 1, false, -1},
        FindCase{"FourByteFormAfterDigits", Join({"12", kGa}), kGa, 1, false, 3},
        FindCase{"GbkAfterFourByteForm", Join({kGa, kZhongWen}), "\xCE\xC4", 1, false, 7},
        FindCase{"StartAtSecondFourByteForm", Join({kGa, kGa}), kGa, 5, false, 5},
        // The GBK table writes the euro sign as the one byte 80, and U+F8F5
        // as FF; neither takes the byte after it for its second half.
        FindCase{"AfterEuroSign", Join({"\x80", kZhongWen}), kZhongWen, 1, false, 2},
        FindCase{"LetterAfterEuroSign",
                 "\x80"
                 "A",
                 "a", 1, true, 2},
        FindCase{"AfterByteFF",
                 "\xFF"
                 "A",
                 "A", 1, false, 2},
        FindCase{"EuroSignAsTrailByte",
                 "\x81\x80"
                 "A",
                 "\x80", 1, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The search as written down: try each character start in turn.
int StepByStepFind(std::string_view text, std::string_view needle, std::size_t from) {
  for (std::size_t i = from; i < text.size(); i += CharacterLength(text, i)) {
    if (text.substr(i).starts_with(needle)) return static_cast<int>(i) + 1;
  }
  return -1;
}

// Texts made of pieces that meet in every way: digits beside four-byte forms,
// trail bytes that look like letters, lone lead bytes; searched from the start
// of one of their characters.
TEST(FindTextTest, AgreesWithAStepByStepSearch) {
  const std::string pieces[] = {"7",       "5",        "A",    "<",        kGa,    kGuk,
                                kZhongWen, "\xB0\x41", "\x82", "\xCF\x35", "\x80", "\xFF"};
  std::mt19937 random(20240611);
  const auto piece = [&] { return pieces[random() % std::size(pieces)]; };
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (std::size_t n = 1 + random() % 12; n > 0; --n) text += piece();
    std::string needle = piece();
    if (random() % 2 == 0) needle += piece();
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) starts.push_back(i);
    const std::size_t from = starts[random() % starts.size()];
    ASSERT_EQ(FindText(text, needle, static_cast<int>(from) + 1),
              StepByStepFind(text, needle, from))
        << ::testing::PrintToString(text) << " " << ::testing::PrintToString(needle) << " from "
        << from;
  }
}

struct ReplaceCase {
  const char* name;
  std::string text;
  std::string needle;
  std::string replacement;
  int start;
  std::optional<int> count;
  bool caseSensitive;
  std::string expected;
};

class ReplaceTextTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTextTest, Replaces) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(ReplaceText(c.text, c.needle, c.replacement, c.start, c.count, c.caseSensitive),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTextTest,
    ::testing::Values(
        ReplaceCase{"Every", "a-a-a", "a", "b", 1, std::nullopt, true, "b-b-b"},
        ReplaceCase{"CountOne", "a-a-a", "a", "b", 1, 1, true, "b-a-a"},
        ReplaceCase{"CountZero", "a-a-a", "a", "b", 1, 0, true, "a-a-a"},
        ReplaceCase{"FromStart", "a-a-a", "a", "b", 2, std::nullopt, true, "a-b-b"},
        ReplaceCase{"StartBeyondEnd", "abc", "a", "b", 9, std::nullopt, true, "abc"},
        ReplaceCase{"EmptyNeedle", "abc", "", "x", 1, std::nullopt, true, "abc"},
        ReplaceCase{"EmptyText", "", "a", "x", 1, std::nullopt, true, ""},
        ReplaceCase{"Removes", "RefererNo\r\n", "RefererNo", "", 1, 1, true, "\r\n"},
        ReplaceCase{"NoOverlap", "aaa", "aa", "b", 1, std::nullopt, true, "ba"},
        ReplaceCase{"CaseSensitiveByDefault", "Abc abc", "abc", "x", 1, std::nullopt, true,
                    "Abc x"},
        ReplaceCase{"IgnoringCase", "Abc abc", "abc", "x", 1, std::nullopt, false, "x x"},
        ReplaceCase{"NotAcrossCharacters", kZhongWen, "\xD0\xCE", "x", 1, std::nullopt, true,
                    kZhongWen},
        ReplaceCase{"NotAcrossFourByteForms", Join({kGa, kGa}), kAcrossGaGa, "x", 1, std::nullopt,
                    true, Join({kGa, kGa})},
        ReplaceCase{"DigitsBesideFourByteForms", Join({kGa, "5", kGa, "5"}), "5", "x", 1,
                    std::nullopt, true, Join({kGa, "x", kGa, "x"})},
        ReplaceCase{"FourByteFormReplaced", Join({"a", kGa, "b"}), kGa, kGuk, 1, std::nullopt,
                    false, Join({"a", kGuk, "b"})},
        ReplaceCase{"QuoteToken", "href=#引号", "#引号", "\"", 1, std::nullopt, true, "href=\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutTest, LeftRightAndMid) {
  EXPECT_EQ(LeftText("abcdef", 2), "ab");
  EXPECT_EQ(LeftText("abc", 0), "");
  EXPECT_EQ(LeftText("abc", -1), "");
  EXPECT_EQ(LeftText("abc", 10), "abc");
  EXPECT_EQ(RightText("abcdef", 2), "ef");
  EXPECT_EQ(RightText("abc", 0), "");
  EXPECT_EQ(RightText("abc", -3), "");
  EXPECT_EQ(RightText("abc", 10), "abc");
  EXPECT_EQ(MidText("abcdef", 2, 3), "bcd");
  EXPECT_EQ(MidText("abcdef", 5, 10), "ef");
  EXPECT_EQ(MidText("abcdef", 0, 2), "");
  EXPECT_EQ(MidText("abcdef", 7, 2), "");
  EXPECT_EQ(MidText("abcdef", 1, 0), "");
}

TEST(LowerTextTest, FoldsOnlyAsciiCharacters) {
  EXPECT_EQ(LowerText("AbC-Z"), "abc-z");
  EXPECT_EQ(LowerText("\xB0\x41Q"), "\xB0\x41q");  // the trail byte 'A' stays
  EXPECT_EQ(LowerText(Join({kGa, "Q", kGa, "\xB0\x41"})), Join({kGa, "q", kGa, "\xB0\x41"}));
  EXPECT_EQ(LowerText(""), "");
  EXPECT_EQ(LowerText("\x80Q\xFFQ"), "\x80q\xFFq");
}

TEST(TrimTextTest, StripsSpacesAndIdeographicSpaces) {
  EXPECT_EQ(TrimText("  ab c  "), "ab c");
  EXPECT_EQ(TrimText("\xA1\xA1 x\xA1\xA1"), "x");
  EXPECT_EQ(TrimText("\tx\r\n"), "\tx\r\n");
  EXPECT_EQ(TrimText(" \xA1\xA1 "), "");
  // The euro sign stands alone, so the ideographic space after it is a blank.
  EXPECT_EQ(TrimText("\xA1\xA1\x80\xA1\xA1"), "\x80");
  EXPECT_EQ(TrimText(""), "");
  // A1 A1 that straddles two characters is no ideographic space.
  EXPECT_EQ(TrimText("\xB0\xA1\xA1\x41"), "\xB0\xA1\xA1\x41");
  EXPECT_EQ(TrimText(Join({" ", kGa, "\xA1\xA1"})), kGa);
}

struct NumberCase {
  const char* text;
  double expected;
};

TEST(TextToNumberTest, ReadsTheLeadingNumber) {
  const NumberCase cases[] = {
      {"3", 3},
      {"  42abc", 42},
      {"2.9", 2.9},
      {"-1.5e2x", -150},
      {"1e", 1},
      {".5", 0.5},
      {"", 0},
      {"abc", 0},
      {"+", 0},
      {"\xA3\xB1\xA3\xB2", 12},           // １２
      {"\xA1\xA1\xA3\xAD\xA3\xB3", -3},   // 　－３
      {"\xA3\xB2\xA3\xAE\xA3\xB5", 2.5},  // ２．５
      {"7\xD2\xB3", 7},                   // 7页
      {"1e999", 0},
  };
  for (const NumberCase& c : cases) {
    EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.expected) << c.text;
  }
}

// The toolkit adopts the environment's LC_NUMERIC; under a comma-decimal
// locale a page's "2.9" still reads as two and nine tenths. On Linux the
// locale is built here, into a scratch folder, so that no machine set-up is
// needed; Windows has its own German one.
TEST(TextToNumberTest, ReadsThePointUnderACommaDecimalLocale) {
#ifdef _WIN32
  ASSERT_NE(std::setlocale(LC_NUMERIC, "German_Germany.1252"), nullptr);
#else
  const testing::ScratchFolder locales("cadenzo-locales");
  const std::string build =
      "localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8").string() + " 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0) << "localedef could not build de_DE.UTF-8";
  ::setenv("LOCPATH", locales.Path().c_str(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
#endif
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

  EXPECT_DOUBLE_EQ(TextToNumber("2.9"), 2.9);
  EXPECT_DOUBLE_EQ(TextToNumber("-1.5e2x"), -150);
  EXPECT_DOUBLE_EQ(TextToNumber("\xA3\xB2\xA3\xAE\xA3\xB5"), 2.5);  // ２．５
  EXPECT_DOUBLE_EQ(TextToNumber("2,9"), 2);
  std::setlocale(LC_NUMERIC, "C");
}

TEST(TextToIntegerTest, CutsTowardZeroWithinRange) {
  EXPECT_EQ(TextToInteger("2.9"), 2);
  EXPECT_EQ(TextToInteger("-2.9"), -2);
  EXPECT_EQ(TextToInteger("99999999999999"), std::numeric_limits<int>::max());
  EXPECT_EQ(TextToInteger("-99999999999999"), std::numeric_limits<int>::min());
}

TEST(EqualIgnoringCaseTest, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(EqualIgnoringCase("HTTP://", "http://"));
  EXPECT_FALSE(EqualIgnoringCase("http:/", "http://"));
  EXPECT_FALSE(EqualIgnoringCase("\xB0\x41", "\xB0\x61"));
  EXPECT_TRUE(EqualIgnoringCase(Join({kGa, "A"}), Join({kGa, "a"})));
}

}  // namespace
}  // namespace cadenzo
