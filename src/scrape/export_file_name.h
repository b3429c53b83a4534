#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace cadenzo {

inline constexpr std::string_view kExportFileSuffix = ".html";

// The file the export named `name` (the text of 编辑框2) is written to: the name
// and `suffix`, in the working directory, spelt as the file system names
// files. nullopt for a name that would put the file anywhere else; on Windows
// also for a name Windows cannot hold (windows_file_names.h) and for a path
// past the room Windows gives one.
std::optional<std::filesystem::path> ExportFilePath(const Text& name,
                                                    std::string_view suffix = kExportFileSuffix);

// False for a file name (the GBK name and its suffix) far longer than the
// file system takes, which fails as its write would, found without first
// turning megabytes into a path. Windows' limits are a rule of its names,
// which ExportFilePath applies.
bool MayFitFileSystem(const Text& fileName);

// The folder as the user reads it, followed by the separator that comes
// before a file's name, as in "C:\Users\林\Documents\Cadenzo\" on Windows.
Text ExportPlace(const std::filesystem::path& folder);

}  // namespace cadenzo
