#pragma once

#include <unicode/ucnv.h>

namespace cadenzo {

// The calling thread's converter for a code page number of code_pages.h,
// reset and ready; nullptr for an unknown code page. Written into GBK, a
// character the GBK table lacks takes its GB18030 four-byte form (or the
// GB18030 bytes it has otherwise), while U+FFFD, which stands for input that
// was ill-formed, and an unpaired surrogate become "?".
UConverter* ConverterFor(int codePage);

// The calling thread's GB18030 converter, reset; it stops at anything it
// cannot convert instead of substituting.
UConverter* Gb18030Converter();

}  // namespace cadenzo
