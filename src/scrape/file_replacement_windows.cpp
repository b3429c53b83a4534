#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "scrape/file_replacement.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

// A browser showing the old export, or a virus scanner reading it, holds the
// file for a moment; a rename over it fails while it does.
constexpr int kAttempts = 5;
constexpr DWORD kFirstPauseMs = 50;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    const bool closed = !valid() || CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

struct NewFile {
  fs::path path;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

// FileRenameInfoEx (Windows 10 1607 on) and its flags, which MinGW-w64's
// headers do not name yet.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

// A short name of its own beside the final one, hidden while it is written.
// The handle may delete and rename the file, and lets it be renamed by path.
NewFile CreateBeside(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(L".");
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    NewFile file{folder / (L".cadenzo-" + std::to_wstring(random()) + L".tmp")};
    file.handle = CreateFileW(file.path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file.handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return {};
}

// What the new export shows once it is in place: an ordinary file.
void Unhide(HANDLE file) {
  FILE_BASIC_INFO basic = {};
  basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
  SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

// Deleted when its handle closes.
void Discard(HANDLE file) {
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = TRUE;
  SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A read-only export is one its user means to keep; a folder is no export.
bool MayBeReplaced(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

bool HeldByAnother(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_LOCK_VIOLATION;
}

bool MoveOver(const fs::path& from, const fs::path& to) {
  DWORD pause = kFirstPauseMs;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    if (attempt == kAttempts || !HeldByAnother(GetLastError())) return false;
    Sleep(pause);
    pause *= 2;
  }
}

}  // namespace

// A reader that holds the old file with delete sharing (the search indexer, a
// preview pane) keeps what it reads and does not stop this rename.
bool RenameThroughHandle(void* file, const fs::path& to) {
  std::error_code error;
  const std::wstring target = fs::absolute(to, error).native();
  if (error) return false;
  const std::size_t nameBytes = target.size() * sizeof(wchar_t);
  std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + nameBytes + sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  // The flags share their place with the older ReplaceIfExists.
  const DWORD flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  std::memcpy(info, &flags, sizeof flags);
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, target.c_str(), nameBytes + sizeof(wchar_t));
  return SetFileInformationByHandle(file, kFileRenameInfoEx, info,
                                    static_cast<DWORD>(buffer.size())) != 0;
}

bool ReplaceFileContents(const fs::path& path, std::string_view bytes) {
  if (!MayBeReplaced(path)) return false;
  const NewFile file = CreateBeside(path);
  Handle handle(file.handle);
  if (!handle.valid()) return false;
  const bool written = WriteAll(handle.get(), bytes) && FlushFileBuffers(handle.get());
  // Where the system has no rename through the handle, the rename by path is
  // tried a few times over a reader that lets go.
  if (written && (RenameThroughHandle(handle.get(), path) || MoveOver(file.path, path))) {
    Unhide(handle.get());
    handle.Close();
    return true;
  }
  Discard(handle.get());
  handle.Close();
  DeleteFileW(file.path.c_str());
  return false;
}

}  // namespace cadenzo
