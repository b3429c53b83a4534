#include "shell/shown_text.h"

#include "shell/gbk_qstring.h"

namespace cadenzo {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A GB18030 four-byte form has a digit where a double-byte character has its
// trail byte.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  if (!IsLeadByte(text[at])) return 1;
  return at + 1 < text.size() && IsDigit(text[at + 1]) ? 4 : 2;
}

}  // namespace

std::string_view CutWholeCharacters(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + CharacterLength(text, end);
    if (next > limit) break;
    end = next;
  }
  return text.substr(0, std::min(end, text.size()));
}

QString ShownText(std::string_view gbk) {
  if (gbk.size() <= kLongestShownBytes) return GbkToQString(gbk);
  return GbkToQString(CutWholeCharacters(gbk, kLongestShownBytes)) + QChar(u'…');
}

}  // namespace cadenzo
