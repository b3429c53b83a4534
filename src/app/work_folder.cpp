/*
 * Picks the folder the program works in on Linux. ReadSurroundings gathers the program folder, the
 * installed mark and two environment values, and PrepareWorkFolder turns them into a WorkFolder. A
 * copy without the mark keeps its own folder when the user may write there. Otherwise the data
 * folder is made and then checked for write access, and any failure comes back inside the result
 * rather than as an exception.
 */
#include "app/work_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

// Empty when this user can make files in the folder.
std::error_code WriteAccess(const fs::path& folder) {
  // Making a file in a folder needs both W_OK and X_OK. access asks on behalf of the real user,
  // not the effective one.
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
  return {errno, std::generic_category()};
}

std::optional<fs::path> UserDataFolder(const FolderSurroundings& surroundings) {
  const fs::path dataHome(surroundings.xdgDataHome);
  // An empty or relative XDG_DATA_HOME, such as "data", is passed over for HOME.
  if (dataHome.is_absolute()) return dataHome / "cadenzo";
  const fs::path home(surroundings.home);
  if (home.is_absolute()) return home / ".local/share/cadenzo";
  return std::nullopt;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

fs::path ExecutableFolder() {
  std::error_code error;
  // A link that cannot be read gives an empty path, whose parent is empty too.
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

fs::path InstalledCopyMark(const fs::path& programDir) {
  return programDir.parent_path() / "share/cadenzo/installed";
}

FolderSurroundings ReadSurroundings(const fs::path& programDir) {
  FolderSurroundings surroundings;
  surroundings.programDir = programDir;
  std::error_code error;
  // A missing mark, or an error while looking for it, counts as not installed.
  surroundings.installed = fs::is_regular_file(InstalledCopyMark(programDir), error);
  surroundings.xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
  surroundings.home = EnvironmentValue("HOME");
  return surroundings;
}

WorkFolder PrepareWorkFolder(const FolderSurroundings& surroundings) {
  if (!surroundings.installed && !WriteAccess(surroundings.programDir)) {
    return {surroundings.programDir, true, {}};
  }
  const std::optional<fs::path> dataFolder = UserDataFolder(surroundings);
  if (!dataFolder) {
    // With the failure set, this path is there to be shown to the user, not used.
    return {"$HOME/.local/share/cadenzo", false,
            std::make_error_code(std::errc::no_such_file_or_directory)};
  }
  std::error_code failure;
  fs::create_directories(*dataFolder, failure);
  // The check also runs when the folder already existed. An error from making the folder is kept
  // rather than replaced.
  if (!failure) failure = WriteAccess(*dataFolder);
  return {*dataFolder, false, failure};
}

}  // namespace cadenzo
