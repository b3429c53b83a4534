#include "text/text_primitives.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace cadenzo {
namespace {

constexpr char kIdeographicSpace[] = "\xA1\xA1";

bool IsAsciiUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsAsciiLetter(char c) {
  return IsAsciiUpper(c) || (c >= 'a' && c <= 'z');
}
char FoldAscii(char c) {
  return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds the ASCII letters that stand as characters of their own, reading the
// text from its first byte; trail bytes keep their case.
Text FoldCharacters(std::string_view text) {
  Text folded(text);
  for (std::size_t i = 0; i < folded.size(); i += CharacterLength(folded, i)) {
    folded[i] = FoldAscii(folded[i]);
  }
  return folded;
}

bool HasFoldableLetter(std::string_view needle) {
  for (std::size_t i = 0; i < needle.size(); i += CharacterLength(needle, i)) {
    if (IsAsciiLetter(needle[i])) return true;
  }
  return false;
}

// True when the byte is the last of its character wherever the text starts:
// an ASCII byte is a character or a trail byte, and only a digit can also be
// the second byte of a four-byte form.
bool EndsCharacter(char c) {
  return !IsLeadByte(c) && !IsAsciiDigit(c);
}

// The first character boundary at or after `at`, given `known`, a boundary no
// later than `at`. The characters are stepped through from the last byte
// before `at` that surely ends one; up to `at`, a stretch of lead and trail
// bytes alone holds no four-byte form, so there the count of its bytes tells.
std::size_t BoundaryFrom(std::string_view text, std::size_t known, std::size_t at) {
  std::size_t from = at;
  while (from > known && IsLeadByte(text[from - 1])) --from;
  if (from == known || EndsCharacter(text[from - 1])) {
    if ((at - from) % 2 == 0) return at;
    // `at` is the second byte of a character, which is four bytes long only
    // when that byte is a digit.
    return IsAsciiDigit(text[at]) ? at - 1 + CharacterLength(text, at - 1) : at + 1;
  }
  while (from > known && !EndsCharacter(text[from - 1])) --from;
  while (from < at) from += CharacterLength(text, from);
  return from;
}

// Finds the needle at a character boundary of `text`, whose first byte is one.
// Candidates come from the plain byte search; each refused one moves the known
// boundary past it, so no stretch of text is looked at for two candidates.
std::size_t FindAtBoundary(std::string_view text, std::string_view needle) {
  std::size_t known = 0;
  std::size_t from = 0;
  while (true) {
    const std::size_t hit = text.find(needle, from);
    if (hit == std::string_view::npos) return hit;
    const std::size_t boundary = BoundaryFrom(text, known, hit);
    if (boundary == hit) return hit;
    known = boundary;
    from = boundary;
  }
}

// Zero-based offset of the first character-aligned match at or after `offset`.
std::size_t FindFrom(std::string_view text, std::string_view needle, std::size_t offset,
                     bool ignoreCase) {
  const std::string_view rest = text.substr(offset);
  std::size_t hit;
  if (ignoreCase && HasFoldableLetter(needle)) {
    hit = FindAtBoundary(FoldCharacters(rest), FoldCharacters(needle));
  } else {
    hit = FindAtBoundary(rest, needle);
  }
  return hit == std::string_view::npos ? hit : offset + hit;
}

// Reads the ASCII form of a leading decimal number (sign, digits, point, exponent).
double ParseLeadingNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  const std::size_t begin = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  std::size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() > 0) end = i;
  }
  // from_chars reads the decimal point as "." whatever the locale, which the
  // toolkit sets from the environment; it takes no "+".
  std::string_view number = s.substr(begin, end - begin);
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const std::from_chars_result read =
      std::from_chars(number.data(), number.data() + number.size(), value);
  return read.ec == std::errc() && std::isfinite(value) ? value : 0;
}

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Full-width digits, signs, point and spaces in their ASCII forms.
Text NarrowNumberCharacters(std::string_view text) {
  Text narrow;
  narrow.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = CharacterLength(text, i);
    if (len == 2) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      if (lead == 0xA1 && trail == 0xA1) {
        narrow += ' ';
      } else if (lead == 0xA3 && IsNumberCharacter(static_cast<char>(trail - 0x80))) {
        narrow += static_cast<char>(trail - 0x80);  // the A3 row mirrors printable ASCII
      } else {
        narrow.append(text.substr(i, 2));
      }
    } else {
      narrow.append(text.substr(i, len));
    }
    i += len;
  }
  return narrow;
}

}  // namespace

int FindText(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
  const std::size_t offset = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (offset >= text.size()) return -1;
  if (needle.empty()) return 1;
  const std::size_t hit = FindFrom(text, needle, offset, ignoreCase);
  return hit == std::string_view::npos ? -1 : static_cast<int>(hit) + 1;
}

Text ReplaceText(std::string_view text, std::string_view needle, std::string_view replacement,
                 int start, std::optional<int> count, bool caseSensitive) {
  const std::size_t offset = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (text.empty() || needle.empty() || offset >= text.size() || (count && *count == 0)) {
    return Text(text);
  }
  Text result(text.substr(0, offset));
  std::size_t from = offset;
  int left = count.value_or(-1);
  while (left != 0) {
    const std::size_t hit = FindFrom(text, needle, from, !caseSensitive);
    if (hit == std::string_view::npos) break;
    result.append(text.substr(from, hit - from)).append(replacement);
    from = hit + needle.size();
    if (left > 0) --left;
  }
  result.append(text.substr(from));
  return result;
}

Text LeftText(std::string_view text, int n) {
  return n <= 0 ? Text() : Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text RightText(std::string_view text, int n) {
  if (n <= 0) return Text();
  const auto keep = std::min(text.size(), static_cast<std::size_t>(n));
  return Text(text.substr(text.size() - keep));
}

Text MidText(std::string_view text, int start, int n) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size() || n <= 0) return Text();
  return Text(text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(n)));
}

Text LowerText(std::string_view text) {
  return FoldCharacters(text);
}

Text TrimText(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last character that is not blank
  bool leading = true;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = CharacterLength(text, i);
    const std::string_view ch = text.substr(i, len);
    const bool blank = ch == " " || ch == kIdeographicSpace;
    if (leading && blank) {
      begin = i + len;
    } else if (!blank) {
      leading = false;
      end = i + len;
    }
    i += len;
  }
  return end > begin ? Text(text.substr(begin, end - begin)) : Text();
}

double TextToNumber(std::string_view text) {
  return ParseLeadingNumber(NarrowNumberCharacters(text));
}

int TextToInteger(std::string_view text) {
  const double number = std::trunc(TextToNumber(text));
  if (number >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (number <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(number);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FoldCharacters(a) == FoldCharacters(b);
}

}  // namespace cadenzo
