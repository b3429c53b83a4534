#pragma once

#include <string_view>

#include "text/text.h"

namespace cadenzo {

// GBK text as a person or a file system reads it, in UTF-16LE without a
// terminator, up to the first zero byte: as TextToUtf16 with kCodePageGbk
// reads it, except that the GBK codes whose characters code page 936 puts in
// the private-use area, and GB18030 gives real ones (ḿ, ǹ, the ideographic
// description marks, the radicals from FE50 to FEA0), read as GB18030's; a
// window would draw the private-use ones as empty boxes. Each of those, written
// back into GBK, gives its own two bytes again.
Bytes GbkToShownUtf16(std::string_view gbk);

}  // namespace cadenzo
