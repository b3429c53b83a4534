#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace cadenzo {

// What the folder rule reads from the process's surroundings.
struct FolderSurroundings {
  std::filesystem::path programDir;  // the folder that holds the executable
  std::string xdgDataHome;           // $XDG_DATA_HOME, empty when unset
  std::string home;                  // $HOME, empty when unset
  // Windows: the user's local application data folder, empty when unknown.
  std::filesystem::path localAppData;
};

// The folder the program reads "歌手ID.txt" from and writes its exports to.
struct WorkFolder {
  std::filesystem::path path;
  std::error_code failure;  // why `path` cannot be used; empty when it can
};

// The program's own folder where its user can write there, as a copy in a
// folder of the user's own is used. Otherwise (an installed copy) the
// program's folder under the user's data folder, made when missing:
// $XDG_DATA_HOME/cadenzo, or $HOME/.local/share/cadenzo when XDG_DATA_HOME is
// unset or, against the XDG rules, not an absolute path; on Windows
// %LOCALAPPDATA%\Cadenzo.
WorkFolder PrepareWorkFolder(const FolderSurroundings& surroundings);

}  // namespace cadenzo
