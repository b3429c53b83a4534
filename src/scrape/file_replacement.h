#pragma once

#include <filesystem>
#include <string_view>

namespace cadenzo {

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that `path` holds either its old bytes or all of the new ones, never a part.
// On any failure (a full disk, a file-size limit, a folder or a directory of
// that name in the way, a file its user may not write to) the old file is
// left as it was, no new file remains, and the result is false. A file that
// was there keeps its permissions; a symbolic link has its target replaced.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace cadenzo
