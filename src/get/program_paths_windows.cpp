// clang-format off
// The shell's headers build on windows.h.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

#include <cstdlib>
#include <string>

#include "get/program_paths.h"
#include "get/windows_utf16.h"
#include "shell/work_folder.h"

namespace cadenzo {
namespace {

std::filesystem::path ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0) return {};
    if (size < path.size()) {
      path.resize(size);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

std::filesystem::path LocalAppData() {
  PWSTR folder = nullptr;
  std::filesystem::path path;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) path = folder;
  CoTaskMemFree(folder);
  return path;
}

}  // namespace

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

std::optional<std::filesystem::path> ProgramWorkFolder(std::string& why) {
  const WorkFolder folder = PrepareWorkFolder({ProgramFolder(), {}, {}, LocalAppData()});
  if (!folder.failure) return folder.path;
  const std::u8string path = folder.path.u8string();
  why = std::string(path.begin(), path.end()) + ": " + folder.failure.message();
  return std::nullopt;
}

}  // namespace cadenzo
