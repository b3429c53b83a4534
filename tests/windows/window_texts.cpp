// What the windows of another program say, for the setup program's test
// under Wine: waits for a top-level window whose title holds TITLE, then, for
// each of PAGES pages, prints the texts of the window and of every control in
// it, one a line in UTF-8, and presses the window's button 1 (Next, or OK) to
// go on. Exits 1 when no such window comes within 60 s.
//   window_texts.exe TITLE PAGES
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Search {
  std::wstring titlePart;
  HWND found = nullptr;
};

std::wstring TextOf(HWND window) {
  wchar_t text[4096] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 2000, &length);
  return text;
}

BOOL CALLBACK LookAt(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) && TextOf(window).find(search.titlePart) != std::wstring::npos) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

void PrintLine(const std::wstring& line) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  const std::wstring text = TextOf(control);
  if (IsWindowVisible(control) && !text.empty()) PrintLine(text);
  return TRUE;
}

HWND WaitForWindow(const std::wstring& titlePart) {
  Search search{titlePart};
  for (int tries = 0; tries < 600 && search.found == nullptr; ++tries) {
    EnumWindows(LookAt, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(100);
  }
  return search.found;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 3) {
    std::fputs("usage: window_texts.exe TITLE PAGES\n", stderr);
    return 2;
  }
  const std::wstring titlePart = arguments[1];
  const int pages = std::wcstol(arguments[2], nullptr, 10);
  for (int page = 1; page <= pages; ++page) {
    const HWND window = WaitForWindow(titlePart);
    if (window == nullptr) {
      std::fputs("window_texts: no such window\n", stderr);
      return 1;
    }
    // A page draws its texts a moment after it appears.
    Sleep(1500);
    PrintLine(L"== page " + std::to_wstring(page));
    PrintLine(TextOf(window));
    EnumChildWindows(window, PrintControl, 0);
    std::fflush(stdout);
    if (page < pages) {
      const HWND next = GetDlgItem(window, 1);
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(next));
    }
  }
  return 0;
}
