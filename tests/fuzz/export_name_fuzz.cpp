// Whatever name the file-name box holds, the export lands in the working
// directory itself or not at all, and a plain name is never refused.
#include <algorithm>

#include "fuzz_support.h"
#include "scrape/export_file_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  using fuzz::Require;
  const Text name = AsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (name.empty()) return 0;
  const std::optional<std::filesystem::path> path = ExportFilePath(name);
  const bool dots = name == "." || name == "..";
  const bool separatorByte = name.find_first_of("/\\") != Text::npos;
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (dots || (ascii && separatorByte)) Require(!path, "a separator refuses the name");
  if (!dots && !separatorByte) Require(path.has_value(), "a plain name is taken");
  if (!path) return 0;
  const std::string spelt = path->string();
  Require(!path->has_parent_path() && path->filename() == *path, "no folder in the path");
  Require(spelt.ends_with(kExportFileSuffix), "the suffix ends the name");
  Require(spelt.find('\0') == std::string::npos, "no NUL in the name");
  return 0;
}
