#pragma once

#include <string>

namespace cadenzo::site {

// The GBK spelling of a catalogue text, as the program should list it: ASCII
// as it is, every other character from a table that the compiler spells in
// both UTF-8 and GBK. Throws std::invalid_argument for a character the table
// lacks, which a test then reports.
std::string GbkSpelling(const std::string& utf8);

}  // namespace cadenzo::site
