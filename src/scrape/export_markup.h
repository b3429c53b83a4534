#pragma once

#include <string_view>

#include "text/text.h"

namespace cadenzo {

// How a row's title and address go into the export's markup, so that a browser
// shows the title as text and keeps the address inside its link, leading
// where the site's download page said. A text without the bytes changed here
// comes out unchanged.

// "<" and ">" as "&lt;" and "&gt;". "&" stays: titles come from page markup,
// where an entity such as "&amp;" is already written for HTML. Bytes of a GBK
// or GB18030 character never take these values.
Text TitleAsHtmlText(std::string_view title);

// Blank, tab, CR, LF, form feed, '"', "'", "<", ">" and "`" percent-encoded
// ("%20", ...), since the link target is written without quotes, and so is
// every byte from 0x80 up: an address keeps the download page's own bytes
// (UTF-8), which a browser would read in the export's code page. Every other
// byte as it is.
Text AddressAsUnquotedValue(std::string_view address);

}  // namespace cadenzo
