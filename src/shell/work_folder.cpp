#include "shell/work_folder.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

// Empty when this user can make files in the folder.
std::error_code WriteAccess(const fs::path& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
  return {errno, std::generic_category()};
}

std::optional<fs::path> UserDataFolder(const FolderSurroundings& surroundings) {
  const fs::path dataHome(surroundings.xdgDataHome);
  if (dataHome.is_absolute()) return dataHome / "cadenzo";
  const fs::path home(surroundings.home);
  if (home.is_absolute()) return home / ".local/share/cadenzo";
  return std::nullopt;
}

}  // namespace

WorkFolder PrepareWorkFolder(const FolderSurroundings& surroundings) {
  if (!WriteAccess(surroundings.programDir)) return {surroundings.programDir, {}};
  const std::optional<fs::path> dataFolder = UserDataFolder(surroundings);
  if (!dataFolder) {
    return {"$HOME/.local/share/cadenzo",
            std::make_error_code(std::errc::no_such_file_or_directory)};
  }
  std::error_code failure;
  fs::create_directories(*dataFolder, failure);
  if (!failure) failure = WriteAccess(*dataFolder);
  return {*dataFolder, failure};
}

}  // namespace cadenzo
