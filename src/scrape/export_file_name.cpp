#include "scrape/export_file_name.h"

#include "text/code_pages.h"
#include "text/shown_characters.h"

namespace cadenzo {

std::optional<std::filesystem::path> ExportFilePath(const Text& name) {
  // The file system names files in UTF-8, and the check reads that spelling. A
  // search of the GBK name takes the byte after 80 or a lead byte for the second
  // half of a character, so a slash there hides from it ("\x80/" is "€/").
  const Text spelt = Utf16ToText(GbkToShownUtf16(name), kCodePageUtf8);
  if (spelt.empty() || spelt == "." || spelt == ".." || spelt.find_first_of("/\\") != Text::npos) {
    return std::nullopt;
  }
  return std::filesystem::path(spelt + Text(kExportFileSuffix));
}

}  // namespace cadenzo
