#include "text/composition.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace cadenzo {
namespace {

// A mark, or a character such as a Hangul vowel jamo, that can combine with
// the character before it.
bool JoinsPrevious(UChar32 c) {
  return u_getCombiningClass(c) != 0 ||
         u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK) == UNORM_MAYBE;
}

// The base of a sequence may be composed with its marks only when it is left
// as it is on its own; otherwise composing would replace the base too.
bool KeepsItselfAlone(UChar32 c) {
  return u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK) == UNORM_YES;
}

std::u16string Normalized(const icu::Normalizer2& nfc, std::u16string_view sequence) {
  const icu::UnicodeString alias(false, reinterpret_cast<const UChar*>(sequence.data()),
                                 static_cast<int32_t>(sequence.size()));
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString composed = nfc.normalize(alias, status);
  if (U_FAILURE(status)) return std::u16string(sequence);
  return std::u16string(reinterpret_cast<const char16_t*>(composed.getBuffer()),
                        static_cast<std::size_t>(composed.length()));
}

}  // namespace

std::u16string ComposeCombiningSequences(std::u16string units) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return units;
  const auto length = static_cast<int32_t>(units.size());
  std::u16string composed;
  composed.reserve(units.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t base = i;
    UChar32 c;
    U16_NEXT(units.data(), i, length, c);
    const bool composable = !JoinsPrevious(c) && KeepsItselfAlone(c);
    const int32_t marks = i;
    while (i < length) {
      int32_t next = i;
      U16_NEXT(units.data(), next, length, c);
      if (!JoinsPrevious(c)) break;
      i = next;
    }
    const std::u16string_view sequence(units.data() + base, static_cast<std::size_t>(i - base));
    if (composable && i > marks) {
      composed += Normalized(*nfc, sequence);
    } else {
      composed += sequence;
    }
  }
  return composed;
}

}  // namespace cadenzo
