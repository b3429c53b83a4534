#pragma once

#include <string_view>

namespace cadenzo {

// Windows' own limit on a whole path, terminator included, for a program that
// does not ask for long paths: Explorer, browsers and most programs keep to it.
inline constexpr std::size_t kWindowsPathRoom = 260;
// The longest name one folder entry may have, in UTF-16 units.
inline constexpr std::size_t kWindowsLongestName = 255;

// False for a file name that Windows cannot hold as the name of a file of its
// own in a folder: a device's name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9,
// also with an extension or blanks after it, in any case), a character it
// keeps for paths and streams (< > : " / \ | ? *) or a control code, a name
// that ends in a dot or a blank (which Windows would drop), and one past
// kWindowsLongestName units. Windows would write such a name elsewhere: into
// a device, an alternate stream of another file, or a shortened name.
bool WindowsHoldsFileName(std::wstring_view name);

}  // namespace cadenzo
