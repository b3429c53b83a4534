// A --from file read as any file may be: its entries are its lines, each
// without the blanks around it, but the empty ones and the comments, as a
// plain reading of the rule gives them; an album's entry splits at its first
// tab.
#include "fuzz_support.h"
#include "get/from_file.h"

namespace cadenzo {
namespace {

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string> PlainEntries(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::string> entries;
  std::string line;
  auto end = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && Blank(line.front())) line.erase(0, 1);
    while (!line.empty() && Blank(line.back())) line.pop_back();
    if (!line.empty() && line.front() != '#') entries.push_back(line);
    line.clear();
  };
  for (const char c : bytes) {
    if (c == '\n') {
      end();
    } else {
      line += c;
    }
  }
  end();
  return entries;
}

}  // namespace
}  // namespace cadenzo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  using fuzz::Require;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> entries = FromFileEntries(bytes);
  Require(entries == PlainEntries(bytes), "entries");
  for (const std::string& entry : entries) {
    const AlbumEntry album = AlbumEntryOf(entry);
    const std::size_t tab = entry.find('\t');
    Require(album.id.find('\t') == std::string::npos, "an album's ID holds no tab");
    const bool named =
        tab != std::string::npos && entry.find_first_not_of(" \t", tab + 1) != std::string::npos;
    Require(album.name.has_value() == named, "a name, and only one after a tab");
    if (album.name) Require(entry.find(*album.name, tab) != std::string::npos, "the name");
  }
  return 0;
}
