#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace cadenzo {

// Crossings between the program's GBK texts and the UTF-8 that cadenzo-get
// reads from its command line and writes into every file but an html export.

// GBK text as UTF-8, each character as the window shows it: a character GBK
// lacks, kept in its four-byte form, is itself again.
std::string ShownUtf8(std::string_view gbk);

// UTF-8 from the command line or a file as GBK text; a character GBK lacks
// is kept in its four-byte form, as the singer index keeps one.
Text GbkFromUtf8(std::string_view utf8);

// A download address as UTF-8: the download page's own bytes when they are
// UTF-8, as the site writes them, and otherwise read as GBK.
std::string AddressUtf8(std::string_view siteBytes);

// True for well-formed UTF-8: no stray continuation byte, no overlong form,
// no surrogate and nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Every control character (below U+0020, and U+007F) as a blank, for a text
// that must stay on one line.
std::string OnOneLine(std::string utf8);

// The longest start of `utf8` of at most `limit` bytes that ends between two
// characters.
std::string_view CutUtf8(std::string_view utf8, std::size_t limit);

// A text from a site, a file or the command line as a message quotes it: on
// one line, and cut to its first few hundred bytes, ending in "…", when it
// is longer (a site may give a name megabytes long).
std::string ForMessage(std::string_view utf8);

}  // namespace cadenzo
