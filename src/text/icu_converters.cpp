#include "text/icu_converters.h"

#include <unicode/ucnv_cb.h>

#include <memory>

#include "text/code_pages.h"

namespace cadenzo {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

constexpr UChar32 kReplacementCharacter = 0xFFFD;
constexpr int32_t kGb18030FormRoom = 8;  // a form and the terminator ICU may add

const char* ConverterName(int codePage) {
  switch (codePage) {
    case kCodePageAnsi:
    case kCodePageGbk:
      return "windows-936-2000";
    case kCodePageBig5:
      return "windows-950-2000";
    case kCodePageUtf8:
      return "UTF-8";
    default:
      return nullptr;
  }
}

// Called by the GBK converter for a character it cannot write.
void WriteGb18030Form(const void*, UConverterFromUnicodeArgs* args, const UChar* units,
                      int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                      UErrorCode* error) {
  if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
  char form[kGb18030FormRoom];
  int32_t size = 0;
  UConverter* gb18030 = Gb18030Converter();
  if (reason == UCNV_UNASSIGNED && codePoint != kReplacementCharacter && gb18030 != nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    size = ucnv_fromUChars(gb18030, form, sizeof form, units, length, &status);
    if (U_FAILURE(status)) size = 0;
  }
  *error = U_ZERO_ERROR;
  if (size > 0) {
    ucnv_cbFromUWriteBytes(args, form, size, 0, error);
  } else {
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, error);
  }
}

Converter Open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

Converter OpenForCodePage(int codePage) {
  Converter converter = Open(ConverterName(codePage));
  if (!converter) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  if (codePage == kCodePageGbk || codePage == kCodePageAnsi) {
    ucnv_setFromUCallBack(converter.get(), WriteGb18030Form, nullptr, nullptr, nullptr, &status);
  }
  return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

}  // namespace

// Converters are cheap to clone but not thread-safe, so each thread keeps its own.
UConverter* ConverterFor(int codePage) {
  if (ConverterName(codePage) == nullptr) return nullptr;
  thread_local Converter gbk, big5, utf8;
  Converter& slot = codePage == kCodePageBig5 ? big5 : codePage == kCodePageUtf8 ? utf8 : gbk;
  if (!slot) slot = OpenForCodePage(codePage);
  if (slot) ucnv_reset(slot.get());
  return slot.get();
}

UConverter* Gb18030Converter() {
  thread_local Converter gb18030 = [] {
    Converter converter = Open("gb18030");
    UErrorCode status = U_ZERO_ERROR;
    if (converter) {
      ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                            &status);
      ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    }
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
  }();
  if (gb18030) ucnv_reset(gb18030.get());
  return gb18030.get();
}

}  // namespace cadenzo
