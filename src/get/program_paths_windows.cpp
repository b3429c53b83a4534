// clang-format off
// The shell's headers build on windows.h.
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "get/program_paths.h"
#include "get/windows_utf16.h"

namespace cadenzo {
// The arguments as Windows keeps them, in UTF-16: argv holds the ANSI code
// page's reading of them, which has no Hangul and no rare CJK character.
std::vector<std::string> CommandLineArguments(int, char**) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(Utf8FromUtf16(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(Utf16FromUtf8(utf8));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace cadenzo
