#include "scrape/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>
#include <string>

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

struct NewFile {
  int fd = -1;
  fs::path path;
};

fs::path FollowedLink(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  const fs::path target = fs::canonical(path, error);
  return error ? path : target;
}

// A short name of its own, whatever the length of the final one, created
// with the permissions a new file gets (the umask applies).
NewFile CreateBeside(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    NewFile file{-1, folder / (".cadenzo-" + std::to_string(random()) + ".tmp")};
    file.fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file.fd >= 0 || errno != EEXIST) return file;
  }
  return {};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A file that grants its user no write, as one made read-only does, is not
// this program's to replace, although the folder would let a rename do it.
// The superuser may write anything, so for it a file with no write bit at all
// counts as read-only.
bool MadeReadOnly(const fs::path& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
  return ::access(path.c_str(), W_OK) != 0 || (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void KeepPermissionsOf(const fs::path& path, int fd) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

bool ReplaceFileContents(const fs::path& path, std::string_view bytes) {
  // Past a file-size limit the system ends the process unless told to fail
  // the write instead.
  std::signal(SIGXFSZ, SIG_IGN);
  const fs::path target = FollowedLink(path);
  if (MadeReadOnly(target)) return false;
  const NewFile file = CreateBeside(target);
  if (file.fd < 0) return false;
  KeepPermissionsOf(target, file.fd);
  bool written = WriteAll(file.fd, bytes) && ::fsync(file.fd) == 0;
  written = ::close(file.fd) == 0 && written;
  if (written && ::rename(file.path.c_str(), target.c_str()) == 0) return true;
  ::unlink(file.path.c_str());
  return false;
}

}  // namespace cadenzo
