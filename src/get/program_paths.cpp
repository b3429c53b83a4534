#include "get/program_paths.h"

#include <algorithm>
#include <cstdlib>

#include "shell/work_folder.h"

namespace cadenzo {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(utf8);
}

std::optional<std::filesystem::path> ProgramWorkFolder(std::string& why) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const WorkFolder folder = PrepareWorkFolder(
      {program.parent_path(), Environment("XDG_DATA_HOME"), Environment("HOME"), {}});
  if (!folder.failure) return folder.path;
  why = folder.path.string() + ": " + folder.failure.message();
  return std::nullopt;
}

}  // namespace cadenzo
