/*
 * Passes arguments and paths through as the system gives them, unconverted.
 */
#include "get/program_paths.h"

#include <algorithm>

namespace cadenzo {
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // std::min skips argv[0] only when it is there, so argc 0 gives an empty list.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(utf8);
}

std::string PathText(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace cadenzo
