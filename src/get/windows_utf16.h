#pragma once

#include <string>
#include <string_view>

namespace cadenzo {

// UTF-8 and Windows' UTF-16, each to the other; ill-formed input gives
// U+FFFD, as Windows converts it.
std::wstring Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::wstring_view utf16);

}  // namespace cadenzo
