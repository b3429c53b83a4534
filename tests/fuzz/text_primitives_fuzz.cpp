// The text primitives against plain character-stepping searches.
#include <cmath>
#include <limits>

#include "fuzz_support.h"
#include "reference_text.h"
#include "text/text_primitives.h"

namespace cadenzo {
namespace {

namespace ref = reference;
using fuzz::Require;

constexpr char kIdeographicSpace[] = "\xA1\xA1";

Text ReferenceTrim(std::string_view text) {
  // Begin starts past the end and end at zero, so a text with no kept character, such as "  ",
  // leaves begin >= end and yields "".
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ref::CharacterLength(text, i);
    const std::string_view character = text.substr(i, length);
    // Whole characters are compared, so "\x81 " is one two-byte character and is kept, though its
    // second byte is a space.
    if (character != " " && character != kIdeographicSpace) {
      begin = std::min(begin, i);
      end = i + length;
    }
    i += length;
  }
  return begin < end ? Text(text.substr(begin, end - begin)) : Text();
}

void CheckSearches(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
  const int found = FindText(text, needle, start, ignoreCase);
  if (needle.empty()) {
    // Where an empty needle is found is the unit tests' to pin; only whether.
    Require((found == -1) == (ref::Offset(start) >= text.size()), "FindText of an empty needle");
  } else {
    Require(found == ref::Find(text, needle, start, ignoreCase), "FindText");
  }
  // The length test is needed because MatchesAt alone also accepts a needle that is only a prefix
  // of the text.
  Require(EqualIgnoringCase(text, needle) ==
              (text.size() == needle.size() &&
               ref::MatchesAt(text, ref::CharacterStarts(text), 0, needle, true)),
          "EqualIgnoringCase");
}

void CheckReplace(std::string_view text, std::string_view needle, std::string_view replacement,
                  int start, std::optional<int> count, bool caseSensitive) {
  const Text replaced = ReplaceText(text, needle, replacement, start, count, caseSensitive);
  Require(replaced == ref::Replace(text, needle, replacement, start, count, caseSensitive),
          "ReplaceText");
}

void CheckCuts(std::string_view text, int n) {
  Require(LeftText(text, n) == ref::Left(text, n), "LeftText");
  const Text right = RightText(text, n);
  Require(right.size() == ref::Left(text, n).size() && text.ends_with(right), "RightText");
  // n serves as both position and length: for "abcdef" and n of 2, the middle is "bc", the two
  // bytes from the second byte on.
  const Text middle = MidText(text, n, n);
  const bool inside = n >= 1 && static_cast<std::size_t>(n) <= text.size();
  Require(middle == (inside ? ref::Left(text.substr(static_cast<std::size_t>(n) - 1), n) : ""),
          "MidText");
  Require(LowerText(text) == ref::Lower(text), "LowerText");
  Require(TrimText(text) == ReferenceTrim(text), "TrimText");
}

void CheckNumbers(std::string_view text) {
  const double number = TextToNumber(text);
  Require(std::isfinite(number), "TextToNumber is finite");
  const int integer = TextToInteger(text);
  // Numbers whose magnitude reaches int's maximum are exempt, as truncating them into an int would
  // overflow.
  Require(std::abs(number) >= std::numeric_limits<int>::max() ||
              integer == static_cast<int>(std::trunc(number)),
          "TextToInteger cuts toward zero");
}

}  // namespace
}  // namespace cadenzo

// Fields: text, needle, replacement, settings (flags, count, start as two bytes).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  const auto fields = fuzz::Fields(data, size, 4);
  const std::string_view text = fields[0];
  const std::string_view needle = fields[1];
  // Byte 0 of the settings field holds the flags: bit 1 asks searches to ignore case, bit 2 turns
  // byte 1 into a replace count of 0 to 255, and bit 4 makes replacing case-sensitive.
  const unsigned flags = fuzz::Setting(fields[3], 0);
  const std::optional<int> count =
      flags & 2 ? std::optional<int>(fuzz::Setting(fields[3], 1)) : std::nullopt;
  // Bytes 2 and 3 give a start from -32768 to 32767, so starts below 1 and past the text's end
  // both occur; the same value is the cut length n in CheckCuts.
  const int start = fuzz::Position(fields[3], 2);
  CheckSearches(text, needle, start, flags & 1);
  CheckReplace(text, needle, fields[2], start, count, flags & 4);
  CheckCuts(text, start);
  CheckNumbers(text);
  return 0;
}
