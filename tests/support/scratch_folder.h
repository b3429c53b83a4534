#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <random>
#endif

namespace cadenzo::testing {

// A new empty folder under the system's temporary folder, removed with
// everything in it when this goes. Its name comes from mkdtemp, so no other
// test, in this process or another, can be given it: names built from a
// fixture's address or a seed repeat between processes (under ASan every
// process gets the same addresses), and two tests run side by side would then
// share, and delete, each other's files. Every scratch folder of the tests
// comes from here. Windows has no mkdtemp: there the name holds the process
// number and a random one, and the folder is made only where none was, which
// is what mkdtemp does.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "cadenzo") {
#ifdef _WIN32
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::filesystem::path name =
          std::filesystem::temp_directory_path() /
          (prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(random()));
      if (CreateDirectoryW(name.c_str(), nullptr)) path_ = name;
    }
    if (path_.empty()) {
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                              "cannot make a scratch folder");
    }
#else
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
    }
    path_ = name;
#endif
  }
  ~ScratchFolder() {
    std::error_code ignored;  // a test may have removed it itself
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const {
    return path_;
  }
  std::filesystem::path operator/(const std::filesystem::path& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace cadenzo::testing
