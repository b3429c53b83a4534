#include "app/work_folder.h"
#include "get/program_paths.h"

namespace cadenzo {

std::optional<std::filesystem::path> ProgramWorkFolder(std::string& why) {
  const WorkFolder folder = PrepareWorkFolder(ReadSurroundings(ExecutableFolder()));
  if (!folder.failure) return folder.path;
  const std::u8string path = folder.path.u8string();
  why = std::string(path.begin(), path.end()) + ": " + folder.failure.message();
  return std::nullopt;
}

}  // namespace cadenzo
