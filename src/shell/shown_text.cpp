#include "shell/shown_text.h"

#include "shell/gbk_qstring.h"

namespace cadenzo {

std::string_view CutWholeCharacters(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + CharacterLength(text, end);
    if (next > limit) break;
    end = next;
  }
  return text.substr(0, end);
}

QString ShownText(std::string_view gbk) {
  if (gbk.size() <= kLongestShownBytes) return GbkToQString(gbk);
  return GbkToQString(CutWholeCharacters(gbk, kLongestShownBytes)) + QChar(u'…');
}

}  // namespace cadenzo
