// Index lines split and read as the index format says: lines end at CR LF, a
// line's fields are the parts between its "----", and a last part counts only
// when it is not empty.
#include "fuzz_support.h"
#include "scrape/singer_index_lines.h"
#include "text/text.h"

namespace cadenzo {
namespace {

using fuzz::Require;

std::vector<std::string_view> SplitAtEvery(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (std::size_t at; (at = text.find(separator, begin)) != std::string_view::npos;) {
    parts.push_back(text.substr(begin, at - begin));
    begin = at + separator.size();
  }
  parts.push_back(text.substr(begin));
  return parts;
}

std::vector<std::string_view> Lines(std::string_view text) {
  if (text.empty()) return {};
  std::vector<std::string_view> lines = SplitAtEvery(text, "\r\n");
  if (text.ends_with("\r\n")) lines.pop_back();
  return lines;
}

std::optional<IndexEntry> Entry(std::string_view line) {
  std::vector<std::string_view> fields = SplitAtEvery(line, "----");
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  if (fields.size() < 2) return std::nullopt;
  return IndexEntry{fields[0], fields[1]};
}

}  // namespace
}  // namespace cadenzo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  const Text index = AsText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string_view> lines = SplitIndexLines(index);
  Require(lines == Lines(index), "lines");
  for (const std::string_view line : lines) {
    const std::optional<IndexEntry> parsed = ParseIndexLine(line);
    const std::optional<IndexEntry> expected = Entry(line);
    Require(parsed.has_value() == expected.has_value(), "which lines name a singer");
    if (!parsed) continue;
    Require(parsed->singerId == expected->singerId, "singer ID");
    Require(parsed->singerName == expected->singerName, "singer name");
  }
  return 0;
}
