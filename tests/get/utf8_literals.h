#pragma once

#include <string>
#include <string_view>

namespace cadenzo::testing {

// The test sources' narrow literals are GBK, as the program's are; what the
// console program writes in UTF-8 is spelt as u8 literals and taken as bytes.
inline std::string Utf8(std::u8string_view text) {
  return std::string(text.begin(), text.end());
}

}  // namespace cadenzo::testing
