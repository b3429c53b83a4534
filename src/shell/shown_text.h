#pragma once

#include <QString>
#include <string_view>

#include "text/text.h"

namespace cadenzo {

// The most bytes of one text that the window draws: a list cell, an edit box,
// a message or the caption. A site or a file can hand the program a name many
// megabytes long, which Qt would take minutes and gigabytes to lay out; such a
// text is drawn cut, ending in "…", while the lists, the boxes and the exports
// keep every byte of it.
inline constexpr std::size_t kLongestShownBytes = 1024;

// The text as the window draws it.
QString ShownText(std::string_view gbk);

// The longest start of `text` of at most `limit` bytes that ends between two
// characters.
std::string_view CutWholeCharacters(std::string_view text, std::size_t limit);

}  // namespace cadenzo
