#include "text/gbk_decoding.h"

#include "text/code_pages.h"
#include "text/icu_converters.h"

namespace cadenzo {
namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';

// Byte length of the character at `i` as the GBK table reads it: 0x80 (the
// euro sign) and 0xFF stand alone, and so does a lead byte without a trail
// byte after it.
std::size_t GbkCharacterLength(std::string_view bytes, std::size_t i) {
  if (!IsLeadByte(bytes[i])) return 1;
  if (IsFourByteForm(bytes, i)) return 4;
  if (i + 1 == bytes.size()) return 1;
  const auto trail = static_cast<unsigned char>(bytes[i + 1]);
  return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 1;
}

// Appends the characters of `bytes`; false when the converter fails.
bool AppendConverted(std::u16string& units, UConverter* converter, std::string_view bytes) {
  if (bytes.empty()) return true;
  const std::size_t had = units.size();
  units.resize(had + bytes.size() + 1);  // no character takes more units than bytes
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(units.data() + had),
                                       static_cast<int32_t>(bytes.size() + 1), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
  units.resize(U_SUCCESS(status) ? had + static_cast<std::size_t>(length) : had);
  return U_SUCCESS(status);
}

void AppendFourByteForm(std::u16string& units, std::string_view form) {
  UConverter* gb18030 = Gb18030Converter();
  if (gb18030 == nullptr || !AppendConverted(units, gb18030, form)) {
    units += kReplacementCharacter;
  }
}

}  // namespace

std::u16string UnitsFromGbk(std::string_view gbk) {
  UConverter* table = ConverterFor(kCodePageGbk);
  if (table == nullptr) return {};
  std::u16string units;
  std::size_t pending = 0;  // where the characters not yet converted begin
  for (std::size_t i = 0; i < gbk.size(); i += GbkCharacterLength(gbk, i)) {
    if (!IsFourByteForm(gbk, i)) continue;
    if (!AppendConverted(units, table, gbk.substr(pending, i - pending))) return {};
    AppendFourByteForm(units, gbk.substr(i, 4));
    pending = i + 4;
  }
  if (!AppendConverted(units, table, gbk.substr(pending))) return {};
  return units;
}

}  // namespace cadenzo
