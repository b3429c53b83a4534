/*
 * Implements AppendingFile on Windows with a file HANDLE. Open makes or opens the file shared for
 * reading and writing, empties it for kEmpty, and takes size_ from GetFileSizeEx. Append sets the
 * file pointer to size_, writes in chunks of at most 1 MiB, and on failure sets the file's end
 * back at size_. TryLock takes an exclusive lock on one byte whose offset is kLockOffsetHigh in
 * the high 32 bits and zero in the low.
 */
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "get/appending_file.h"

namespace cadenzo {
namespace {

// A byte no file reaches: locking it keeps out the other runs that lock it,
// while readers and this run's own writes go on.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

std::string Reason() {
  return "Windows error " + std::to_string(GetLastError());
}

}  // namespace

AppendingFile::~AppendingFile() {
  Close();
}

// handle_ is nullptr only when closed, since Open stores a handle only after CreateFileW
// succeeded.
AppendingFile::AppendingFile(AppendingFile&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), size_(std::exchange(other.size_, 0)) {}

AppendingFile& AppendingFile::operator=(AppendingFile&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

std::string AppendingFile::Open(const std::filesystem::path& path, Start start) {
  Close();
  // Named by its UTF-16 characters, never through the ANSI code page.
  const HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Reason();
  // handle_ is set before the checks below, so Close releases the handle on each failure path that
  // follows.
  handle_ = handle;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    Close();
    return "not a file";
  }
  // Just after opening, the file pointer stands at zero, so SetEndOfFile there empties the file.
  if (start == Start::kEmpty && !SetEndOfFile(handle)) {
    const std::string why = Reason();
    Close();
    return why;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) {
    const std::string why = Reason();
    Close();
    return why;
  }
  size_ = static_cast<std::uint64_t>(size.QuadPart);
  return {};
}

bool AppendingFile::IsOpen() const {
  return handle_ != nullptr;
}

bool AppendingFile::TryLock() {
  if (handle_ == nullptr) return false;
  OVERLAPPED at{};
  at.Offset = 0;
  at.OffsetHigh = kLockOffsetHigh;
  // With LOCKFILE_FAIL_IMMEDIATELY the call returns false at once when another process holds the
  // byte, rather than waiting. The lock lasts until the handle is closed.
  return LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

std::optional<Bytes> AppendingFile::ReadAll(std::uint64_t limit) {
  const std::uint64_t size = Size();
  if (handle_ == nullptr || size > limit) return std::nullopt;
  Bytes bytes(static_cast<std::size_t>(size), '\0');
  std::size_t read = 0;
  while (read < bytes.size()) {
    OVERLAPPED at{};
    // The offset is split into its low and high 32 bits. Example: reading at 5 GiB gives
    // OffsetHigh 1 and Offset 1 GiB.
    at.Offset = static_cast<DWORD>(read);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(read) >> 32);
    DWORD got = 0;
    // Chunks of at most 1 MiB keep each count within a DWORD, however large the buffer is.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - read, 1 << 20));
    if (!ReadFile(handle_, bytes.data() + read, want, &got, &at) || got == 0) break;
    read += got;
  }
  bytes.resize(read);
  return bytes;
}

std::string AppendingFile::Append(std::string_view bytes) {
  if (handle_ == nullptr) return "not open";
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size_);
  // The pointer is set to the remembered end first, so the piece lands after the last one whatever
  // moved the pointer since, including ReadAll.
  if (!SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN)) return Reason();
  std::string_view rest = bytes;
  while (!rest.empty()) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1 << 20));
    if (!WriteFile(handle_, rest.data(), piece, &written, nullptr) || written == 0) {
      const std::string why = Reason();
      // A write cut short leaves no half piece behind.
      SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN);
      // SetEndOfFile cuts at the pointer just set back to size_, dropping whatever part of the
      // piece was written.
      if (!SetEndOfFile(handle_)) return why + "; part of it stays";
      return why;
    }
    rest.remove_prefix(written);
  }
  size_ += bytes.size();
  return {};
}

void AppendingFile::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
  size_ = 0;
}

}  // namespace cadenzo
