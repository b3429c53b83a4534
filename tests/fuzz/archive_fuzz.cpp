// The archive read as any file may be: every song's line that cadenzo-get
// writes reads back as the ID it was written for, alone on its line, however
// the ID and title are made and whatever the archive held before it.
#include "fuzz_support.h"
#include "get/archive.h"
#include "get/utf8_text.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  using fuzz::Require;
  const std::vector<std::string_view> fields = fuzz::Fields(data, size, 3);
  const Text id = AsText(fields[0]);
  const Text title = AsText(fields[1]);
  std::string held(fields[2]);

  ArchivedIds(held);
  const std::string line = ArchiveLine(id, title);
  Require(line.ends_with('\n') && line.find('\n') == line.size() - 1, "one line a song");
  Require(IsUtf8(line), "UTF-8");
  if (id.empty()) return 0;
  Require(ArchivedIds(line) == std::unordered_set<Text>{id}, "the line reads back as its ID");
  if (!held.empty() && !held.ends_with('\n')) held += '\n';
  Require(ArchivedIds(held + line).count(id) == 1, "a line added reads back");
  return 0;
}
