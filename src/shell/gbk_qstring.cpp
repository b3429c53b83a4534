#include "shell/gbk_qstring.h"

#include "text/code_pages.h"
#include "text/shown_characters.h"

namespace cadenzo {

QString GbkToQString(std::string_view gbk) {
  const Bytes utf16 = GbkToShownUtf16(gbk);
  QString text(static_cast<qsizetype>(utf16.size() / 2), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const auto low = static_cast<unsigned char>(utf16[static_cast<std::size_t>(2 * i)]);
    const auto high = static_cast<unsigned char>(utf16[static_cast<std::size_t>(2 * i + 1)]);
    text[i] = QChar(static_cast<char16_t>(low | high << 8));
  }
  return text;
}

Text QStringToGbk(const QString& text) {
  Bytes utf16(static_cast<std::size_t>(text.size()) * 2, '\0');
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    utf16[static_cast<std::size_t>(2 * i)] = static_cast<char>(unit & 0xFF);
    utf16[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>(unit >> 8);
  }
  return Utf16ToText(utf16, kCodePageGbk);
}

}  // namespace cadenzo
