#pragma once

#include <filesystem>
#include <string_view>

namespace cadenzo {

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that `path` holds either its old bytes or all of the new ones, never a part.
// On any failure (a full disk, a file-size limit, a folder or a directory of
// that name in the way, a file its user may not write to) the old file is
// left as it was, no new file remains, and the result is false.
// - Linux: the new file takes the old one's permissions, and a symbolic link
//   has its target replaced, the link staying as it was.
// - Windows: the new file, hidden until it is in place, is renamed through
//   its own handle with POSIX semantics (Windows 10 1607 on), so a reader that
//   holds the old file with delete sharing does not stop it; a reader that
//   does not share deletion is waited for a few times over about 0.75 s. A
//   read-only file is kept. The new file takes the folder's permissions, as
//   any new file there does, and a link of that name is itself replaced.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

#ifdef _WIN32
// Windows: renames the open file `file` (a HANDLE opened with DELETE access)
// over `to` with POSIX semantics. False where the system knows no such rename
// (before Windows 10 1607; Wine 8).
bool RenameThroughHandle(void* file, const std::filesystem::path& to);
#endif

}  // namespace cadenzo
