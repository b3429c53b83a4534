/*
 * Implements AppendingFile over a POSIX file descriptor. Open sets fd_ and sets size_ from fstat.
 * Append writes with O_APPEND and advances size_ by what it added, and a failed write is cut back
 * with ftruncate to the remembered end. ReadAll uses pread from offset zero, so it does not depend
 * on the descriptor's position. Close, the destructor and move assignment all leave fd_ at -1 and
 * size_ at 0.
 */
#include "get/appending_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

namespace cadenzo {
namespace {

std::string Reason() {
  return std::strerror(errno);
}

}  // namespace

AppendingFile::~AppendingFile() {
  Close();
}

AppendingFile::AppendingFile(AppendingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

AppendingFile& AppendingFile::operator=(AppendingFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

std::string AppendingFile::Open(const std::filesystem::path& path, Start start) {
  Close();
  // Past a file-size limit the system ends the process unless told to fail
  // the write instead.
  std::signal(SIGXFSZ, SIG_IGN);
  const int flags =
      O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | (start == Start::kEmpty ? O_TRUNC : 0);
  // O_APPEND puts every write at the file's current end. The mode 0666 is narrowed by the umask.
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) return Reason();
  struct stat file {};
  // A directory, pipe or device can open too, but its size means nothing here, so only a regular
  // file is kept.
  if (::fstat(fd_, &file) != 0 || !S_ISREG(file.st_mode)) {
    Close();
    return "not a file";
  }
  size_ = static_cast<std::uint64_t>(file.st_size);
  return {};
}

bool AppendingFile::IsOpen() const {
  return fd_ >= 0;
}

bool AppendingFile::TryLock() {
  // The lock belongs to the open file and goes when Close or the destructor closes it.
  return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

std::optional<Bytes> AppendingFile::ReadAll(std::uint64_t limit) {
  const std::uint64_t size = Size();
  // size_ is the size at opening plus what this object appended, so bytes added by others later
  // are not read.
  if (fd_ < 0 || size > limit) return std::nullopt;
  Bytes bytes(static_cast<std::size_t>(size), '\0');
  std::size_t read = 0;
  while (read < bytes.size()) {
    const ssize_t got =
        ::pread(fd_, bytes.data() + read, bytes.size() - read, static_cast<off_t>(read));
    if (got < 0 && errno == EINTR) continue;
    // A zero-byte read means the file ended early, for example because it was shortened since
    // opening; the bytes read so far are returned.
    if (got <= 0) break;
    read += static_cast<std::size_t>(got);
  }
  bytes.resize(read);
  return bytes;
}

std::string AppendingFile::Append(std::string_view bytes) {
  if (fd_ < 0) return "not open";
  // Example: with size_ at 100, a 50-byte piece that fails after 20 bytes is cut back to 100
  // bytes, and size_ stays 100.
  const off_t end = static_cast<off_t>(size_);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const std::string why = written == 0 ? std::string("nothing written") : Reason();
      // A write cut short leaves no half piece behind.
      if (::ftruncate(fd_, end) != 0) return why + "; part of it stays";
      return why;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  size_ += bytes.size();
  return {};
}

void AppendingFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

}  // namespace cadenzo
