#pragma once

#include <string>

namespace cadenzo {

// Composes each base character with the combining marks that follow it, where
// a precomposed character exists (e + U+0301 gives U+00E9). A character with
// no mark after it keeps its code point, even one that full canonical
// composition would replace, such as the compatibility ideograph U+F92C; so
// does a base of that kind with its marks.
std::u16string ComposeCombiningSequences(std::u16string units);

}  // namespace cadenzo
