#include "scrape/export_file_name.h"

#include "text/code_pages.h"
#include "text/text_primitives.h"

namespace cadenzo {
namespace {

// The search walks GBK characters, so a trail byte of 0x5C is not a backslash.
bool LeavesWorkingDirectory(const Text& name) {
  return name == "." || name == ".." || FindText(name, "/") != -1 || FindText(name, "\\") != -1;
}

}  // namespace

std::optional<std::filesystem::path> ExportFilePath(const Text& name) {
  if (LeavesWorkingDirectory(name)) return std::nullopt;
  // The file system names files in UTF-8.
  return std::filesystem::path(Utf16ToText(TextToUtf16(name, kCodePageGbk), kCodePageUtf8) +
                               Text(kExportFileSuffix));
}

}  // namespace cadenzo
