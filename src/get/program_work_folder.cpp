/*
 * Prepares the work folder from the executable's surroundings. On failure, why gets the folder's
 * path and the failure's message.
 */
#include "app/work_folder.h"
#include "get/program_paths.h"

namespace cadenzo {

std::optional<std::filesystem::path> ProgramWorkFolder(std::string& why) {
  const WorkFolder folder = PrepareWorkFolder(ReadSurroundings(ExecutableFolder()));
  if (!folder.failure) return folder.path;
  why = PathText(folder.path) + ": " + folder.failure.message();
  return std::nullopt;
}

}  // namespace cadenzo
