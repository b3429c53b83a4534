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

// A download address as the window draws it. It holds the download page's own
// bytes, which the site writes in UTF-8: read as UTF-8 when the part drawn is
// UTF-8, and otherwise as GBK, as every other text is.
QString ShownAddress(std::string_view siteBytes);

// The longest start of `text` of at most `limit` bytes that ends between two
// characters.
std::string_view CutWholeCharacters(std::string_view text, std::size_t limit);

}  // namespace cadenzo
