#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Plain character-stepping versions of the text rules, written for clarity
// rather than speed: every search looks at each character start in turn. The
// fuzz targets hold the program's routines to them.
namespace cadenzo::reference {

// 81 to FE lead a character; 80 (the euro sign) and FF stand alone.
inline bool IsLead(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The bytes of the character at `i`: four for a lead byte, digit, lead byte,
// digit (the four-byte form of a character GBK lacks), two for any other lead
// byte with a byte after it, else one.
inline std::size_t CharacterLength(std::string_view text, std::size_t i) {
  if (!IsLead(text[i])) return 1;
  if (i + 3 < text.size() && IsDigit(text[i + 1]) && IsLead(text[i + 2]) && IsDigit(text[i + 3])) {
    return 4;
  }
  return i + 1 < text.size() ? 2 : 1;
}

inline bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

inline char Fold(char c) {
  return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool IsLetter(char c) {
  return IsUpper(c) || (c >= 'a' && c <= 'z');
}

// Which bytes begin a character when the text is read from `from` on.
inline std::vector<bool> CharacterStarts(std::string_view text, std::size_t from = 0) {
  std::vector<bool> starts(text.size(), false);
  for (std::size_t i = from; i < text.size(); i += CharacterLength(text, i)) starts[i] = true;
  return starts;
}

// Byte k of the needle against byte at + k of the text; letters fold only
// where they stand as characters of their own in both.
inline bool MatchesAt(std::string_view text, const std::vector<bool>& textStarts, std::size_t at,
                      std::string_view needle, bool ignoreCase) {
  if (at + needle.size() > text.size()) return false;
  const std::vector<bool> needleStarts = CharacterStarts(needle);
  for (std::size_t k = 0; k < needle.size(); ++k) {
    const char a = text[at + k];
    const char b = needle[k];
    if (a == b) continue;
    const bool folds = ignoreCase && textStarts[at + k] && needleStarts[k] && IsLetter(a) &&
                       IsLetter(b) && Fold(a) == Fold(b);
    if (!folds) return false;
  }
  return true;
}

// 0-based offset of the first match at a character start at or after `from`,
// the walk beginning at `from`; npos when there is none. The needle is not
// empty.
inline std::size_t FindFrom(std::string_view text, std::string_view needle, std::size_t from,
                            bool ignoreCase) {
  const std::vector<bool> starts = CharacterStarts(text, from);
  for (std::size_t i = from; i < text.size(); ++i) {
    if (starts[i] && MatchesAt(text, starts, i, needle, ignoreCase)) return i;
  }
  return std::string_view::npos;
}

inline std::size_t Offset(int start) {
  return start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
}

// FindText for a needle that is not empty.
inline int Find(std::string_view text, std::string_view needle, int start = 1,
                bool ignoreCase = false) {
  const std::size_t hit = FindFrom(text, needle, Offset(start), ignoreCase);
  return hit == std::string_view::npos ? -1 : static_cast<int>(hit) + 1;
}

inline std::string Replace(std::string_view text, std::string_view needle,
                           std::string_view replacement, int start = 1,
                           std::optional<int> count = std::nullopt, bool caseSensitive = true) {
  std::size_t from = Offset(start);
  if (needle.empty() || from >= text.size()) return std::string(text);
  std::string result(text.substr(0, from));
  for (int done = 0; !count || done < *count; ++done) {
    const std::size_t hit = FindFrom(text, needle, from, !caseSensitive);
    if (hit == std::string_view::npos) break;
    result.append(text.substr(from, hit - from)).append(replacement);
    from = hit + needle.size();
  }
  return result.append(text.substr(from));
}

inline std::string Lower(std::string_view text) {
  std::string lowered(text);
  const std::vector<bool> starts = CharacterStarts(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (starts[i]) lowered[i] = Fold(text[i]);
  }
  return lowered;
}

// Bytes [0, n), cut at the text's end; "" for n of 0 or less.
inline std::string Left(std::string_view text, int n) {
  return n <= 0 ? std::string() : std::string(text.substr(0, static_cast<std::size_t>(n)));
}

}  // namespace cadenzo::reference
