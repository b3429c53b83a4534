#pragma once

namespace cadenzo {

// How a message to the user is marked: the icon of the window's message box.
inline constexpr int kStyleNoIcon = 0;
inline constexpr int kStyleError = 16;
inline constexpr int kStyleInformation = 64;

}  // namespace cadenzo
