#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace cadenzo {

// What the folder rule reads from the process's surroundings.
struct FolderSurroundings {
  std::filesystem::path programDir;  // the folder that holds the executable
  // An installed copy: its setup program or package left the mark
  // (InstalledCopyMark) beside it.
  bool installed = false;
  std::string xdgDataHome;  // Linux: $XDG_DATA_HOME, empty when unset
  std::string home;         // Linux: $HOME, empty when unset
  // Windows: the user's Documents folder, wherever the user moved it; empty
  // when unknown.
  std::filesystem::path documents;
  // Windows: the local application data folder, where the version before
  // worked when it could not write its own folder; empty when unknown.
  std::filesystem::path localAppData;
};

// The folder the program reads "歌手ID.txt" from and writes its exports to.
struct WorkFolder {
  std::filesystem::path path;
  bool programFolder = false;  // `path` is the program's own folder
  std::error_code failure;     // why `path` cannot be used; empty when it can
};

// The mark an installed copy carries: on Windows a file beside the program,
// which the setup program writes; elsewhere a file in the installation's
// share/cadenzo, beside bin/.
std::filesystem::path InstalledCopyMark(const std::filesystem::path& programDir);

// The folder that holds this process's executable; empty when unknown.
std::filesystem::path ExecutableFolder();

// The surroundings of the program in `programDir`, read from this process and
// this system.
FolderSurroundings ReadSurroundings(const std::filesystem::path& programDir);

// A copy that is not installed works in its own folder when its user can
// write there, as a copy unpacked into a folder of the user's own does. An
// installed copy, whoever runs it, and one whose folder cannot be written,
// work in the user's folder, made when missing:
// - Linux: $XDG_DATA_HOME/cadenzo, or $HOME/.local/share/cadenzo when
//   XDG_DATA_HOME is unset or, against the XDG rules, not an absolute path;
// - Windows: Documents\Cadenzo. The files %LOCALAPPDATA%\Cadenzo holds from
//   the version before are moved there first, none over a file of the same
//   name, which stays where it was.
WorkFolder PrepareWorkFolder(const FolderSurroundings& surroundings);

}  // namespace cadenzo
