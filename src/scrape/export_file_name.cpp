#include "scrape/export_file_name.h"

#include "text/code_pages.h"
#include "text/shown_characters.h"

#ifdef _WIN32
#include <string>
#include <system_error>

#include "scrape/windows_file_names.h"
#else
#include <unistd.h>
#endif

namespace cadenzo {
namespace {

#ifdef _WIN32
// Windows names files in UTF-16: the name is made of the text's own
// characters, never of what the ANSI code page makes of its bytes.
std::optional<std::filesystem::path> WindowsPath(std::string_view utf16le,
                                                 std::string_view suffix) {
  std::wstring name;
  for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2) {
    name += static_cast<wchar_t>(static_cast<unsigned char>(utf16le[i]) |
                                 static_cast<unsigned char>(utf16le[i + 1]) << 8);
  }
  for (const char c : suffix) name += static_cast<wchar_t>(c);
  if (!WindowsHoldsFileName(name)) return std::nullopt;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (!error && folder.native().size() + 1 + name.size() >= kWindowsPathRoom) return std::nullopt;
  return std::filesystem::path(std::move(name));
}
#endif

}  // namespace

Text ExportPlace(const std::filesystem::path& folder) {
#ifdef _WIN32
  Bytes utf16;
  for (const wchar_t unit : folder.native()) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  return Utf16BytesToGbk(utf16) + "\\";
#else
  return Utf8TextToGbk(folder.native()) + "/";
#endif
}

std::optional<std::filesystem::path> ExportFilePath(const Text& name, std::string_view suffix) {
  // The check reads the name as the file system spells it (UTF-8 here, and the
  // same characters in UTF-16 on Windows). A search of the GBK name takes the
  // byte after 80 or a lead byte for the second half of a character, so a
  // slash there hides from it ("\x80/" is "€/").
  const Bytes shown = GbkToShownUtf16(name);
  const Text spelt = Utf16ToText(shown, kCodePageUtf8);
  if (spelt.empty() || spelt == "." || spelt == ".." || spelt.find_first_of("/\\") != Text::npos) {
    return std::nullopt;
  }
#ifdef _WIN32
  return WindowsPath(shown, suffix);
#else
  return std::filesystem::path(spelt + Text(suffix));
#endif
}

// The UTF-8 form of a name is at least half as long as its GBK form.
bool MayFitFileSystem([[maybe_unused]] const Text& fileName) {
#ifdef _WIN32
  return true;
#else
  const long longest = pathconf(".", _PC_NAME_MAX);
  return longest <= 0 || fileName.size() <= 2 * static_cast<std::size_t>(longest);
#endif
}

}  // namespace cadenzo
