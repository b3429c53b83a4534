#pragma once

#include <string>
#include <string_view>

namespace cadenzo {

// GBK bytes as UTF-16 code units: one- and two-byte characters as the GBK
// table reads them, four-byte forms as GB18030 reads them (U+FFFD for one that
// GB18030 assigns no character). Empty when no converter can be opened.
std::u16string UnitsFromGbk(std::string_view gbk);

}  // namespace cadenzo
