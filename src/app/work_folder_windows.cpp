#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "app/work_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

// The path the system resolves an open file or folder to, or empty.
std::wstring FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (size == 0) return {};
    const bool fitted = size < path.size();
    path.resize(size);
    if (fitted) return path;
  }
}

std::wstring FinalPathOf(const fs::path& folder) {
  const HANDLE handle = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  std::wstring path = FinalPath(handle);
  CloseHandle(handle);
  return path;
}

// Empty when this user can make files in the folder. Asking is not enough: a
// folder's read-only mark means nothing to Windows, and a write into a folder
// such as Program Files may be sent on to the user's VirtualStore. So a real
// file is made there, and the system is asked where it landed.
std::error_code WriteAccess(const fs::path& folder) {
  const fs::path probe =
      folder / (L".cadenzo-write-test-" + std::to_wstring(GetCurrentProcessId()) + L".tmp");
  const HANDLE file = CreateFileW(
      probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  const fs::path landed = fs::path(FinalPath(file)).parent_path();
  CloseHandle(file);
  if (landed.empty() || landed.native() != FinalPathOf(folder)) {
    return std::make_error_code(std::errc::permission_denied);
  }
  return {};
}

// A known folder of the user's, as the system has it now: Documents follows
// the user's move or a sync service. Empty when the system gives none.
fs::path KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  fs::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

// Moves the files the version before left in its folder into `folder`, none
// over a file of the same name; the old folder goes once it is empty.
void MoveFilesOfVersionBefore(const fs::path& oldFolder, const fs::path& folder) {
  std::error_code error;
  if (oldFolder.empty() || !fs::is_directory(oldFolder, error)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(oldFolder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const fs::path target = folder / entry.path().filename();
    MoveFileExW(entry.path().c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED);
  }
  RemoveDirectoryW(oldFolder.c_str());
}

}  // namespace

fs::path ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0) return {};
    if (size < path.size()) return fs::path(path.substr(0, size)).parent_path();
    path.resize(path.size() * 2);
  }
}

fs::path InstalledCopyMark(const fs::path& programDir) {
  return programDir / L"installed-by-setup.txt";
}

FolderSurroundings ReadSurroundings(const fs::path& programDir) {
  FolderSurroundings surroundings;
  surroundings.programDir = programDir;
  std::error_code error;
  surroundings.installed = fs::is_regular_file(InstalledCopyMark(programDir), error);
  surroundings.documents = KnownFolder(FOLDERID_Documents);
  surroundings.localAppData = KnownFolder(FOLDERID_LocalAppData);
  return surroundings;
}

WorkFolder PrepareWorkFolder(const FolderSurroundings& surroundings) {
  if (!surroundings.installed && !WriteAccess(surroundings.programDir)) {
    return {surroundings.programDir, true, {}};
  }
  if (surroundings.documents.empty()) {
    return {L"%USERPROFILE%\\Documents\\Cadenzo", false,
            std::make_error_code(std::errc::no_such_file_or_directory)};
  }
  const fs::path folder = surroundings.documents / L"Cadenzo";
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (!failure) failure = WriteAccess(folder);
  if (!failure && !surroundings.localAppData.empty()) {
    MoveFilesOfVersionBefore(surroundings.localAppData / L"Cadenzo", folder);
  }
  return {folder, false, failure};
}

}  // namespace cadenzo
