#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace cadenzo {

// A file that pieces are added to at its end, each one whole or not at all:
// a write that fails partway (a full disk, a file-size limit) is cut back off,
// so the file never ends in half a line. What is added goes to the system at
// once, and so survives the program, whatever ends it.
class AppendingFile {
 public:
  enum class Start {
    kKeep,   // with the bytes it has
    kEmpty,  // emptied first
  };

  AppendingFile() = default;
  ~AppendingFile();
  AppendingFile(AppendingFile&& other) noexcept;
  AppendingFile& operator=(AppendingFile&& other) noexcept;
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  // Opens `path`, making it when it is missing; "" or why it cannot be.
  std::string Open(const std::filesystem::path& path, Start start);
  bool IsOpen() const;
  // Locks the file against every other process that locks it, for as long as
  // it is open; false when another holds it.
  bool TryLock();
  // Its bytes from the first, nullopt when they are more than `limit` or
  // cannot be read.
  std::optional<Bytes> ReadAll(std::uint64_t limit);
  std::uint64_t Size() const { return size_; }
  // "" or why `bytes` could not be added; then nothing of them was.
  std::string Append(std::string_view bytes);
  void Close();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  // Where its end is: looked up once, then followed, which spares a system
  // call for every piece added.
  std::uint64_t size_ = 0;
};

}  // namespace cadenzo
