#include "scrape/windows_file_names.h"

#include <algorithm>
#include <array>

namespace cadenzo {
namespace {

constexpr std::wstring_view kKeptCharacters = L"<>:\"/\\|?*";

// Windows reads the superscripts one to three as the digits of COM and LPT
// as well.
constexpr std::array<std::wstring_view, 28> kDeviceNames = {
    L"CON",       L"PRN",       L"AUX",  L"NUL",  L"COM1",      L"COM2",      L"COM3",
    L"COM4",      L"COM5",      L"COM6", L"COM7", L"COM8",      L"COM9",      L"COM\u00B9",
    L"COM\u00B2", L"COM\u00B3", L"LPT1", L"LPT2", L"LPT3",      L"LPT4",      L"LPT5",
    L"LPT6",      L"LPT7",      L"LPT8", L"LPT9", L"LPT\u00B9", L"LPT\u00B2", L"LPT\u00B3"};

wchar_t AsciiUpper(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool SameIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// The device a name opens: what comes before its first dot, less the blanks
// after it ("nul .txt" is NUL).
bool NamesADevice(std::wstring_view name) {
  std::wstring_view stem = name.substr(0, name.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.remove_suffix(1);
  return std::any_of(kDeviceNames.begin(), kDeviceNames.end(),
                     [&](std::wstring_view device) { return SameIgnoringAsciiCase(stem, device); });
}

bool KeptOrControl(wchar_t c) {
  return c < 32 || kKeptCharacters.find(c) != std::wstring_view::npos;
}

}  // namespace

bool WindowsHoldsFileName(std::wstring_view name) {
  if (name.empty() || name.size() > kWindowsLongestName) return false;
  if (name.back() == L'.' || name.back() == L' ') return false;
  if (std::any_of(name.begin(), name.end(), KeptOrControl)) return false;
  return !NamesADevice(name);
}

}  // namespace cadenzo
