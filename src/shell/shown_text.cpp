#include "shell/shown_text.h"

#include <QStringDecoder>
#include <algorithm>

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

QString ShownAddress(std::string_view siteBytes) {
  std::size_t end = std::min(siteBytes.size(), kLongestShownBytes);
  // A cut goes back to the start of the UTF-8 character it would split.
  constexpr int kLongestContinuation = 3;
  for (int back = 0; back < kLongestContinuation && end > 0 && end < siteBytes.size() &&
                     (static_cast<unsigned char>(siteBytes[end]) & 0xC0) == 0x80;
       ++back) {
    --end;
  }
  QStringDecoder utf8(
      QStringConverter::Encoding::Utf8,
      QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  const QString shown = utf8(QByteArrayView(siteBytes.data(), static_cast<qsizetype>(end)));
  if (utf8.hasError()) return ShownText(siteBytes);
  return end < siteBytes.size() ? shown + QChar(u'…') : shown;
}

}  // namespace cadenzo
