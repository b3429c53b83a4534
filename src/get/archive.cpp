/*
 * Reads and writes the archive's lines and keeps the open archive. ArchiveLine encodes the ID and
 * puts a tidied, cut title after a tab, and ArchivedIds undoes that, taking each line's text up to
 * its first tab. Archive::Open opens the file, locks it, reads every ID into ids_ and ends an
 * unended last line. Add appends one line and records its ID only when the append succeeded.
 */
#include "get/archive.h"

#include "get/utf8_text.h"

namespace cadenzo {
namespace {

constexpr std::size_t kLongestTitleBytes = 300;
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool KeptInIds(char c) {
  // Only printable ASCII from '!' to '~' is kept, except '%' and '#'. Space, tab, control bytes
  // and every byte of 0x80 or more are encoded, whether char is signed or not.
  return c > ' ' && c < 0x7F && c != '%' && c != '#';
}

std::string EncodedId(std::string_view id) {
  std::string encoded;
  for (const char c : id) {
    if (KeptInIds(c)) {
      encoded += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    encoded += '%';
    // Example: a space, byte 0x20, becomes "%20", and byte 0xE4 becomes "%E4", with upper-case
    // digits.
    encoded += kHexDigits[byte >> 4];
    encoded += kHexDigits[byte & 0xF];
  }
  return encoded;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A "%" that two hex digits do not follow stands for itself.
Text DecodedId(std::string_view field) {
  Text id;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Both digits must exist and be hex. Lower-case digits are read too, though never written.
    // Example: "%41" gives "A", while a trailing "%4" stays as it is.
    if (field[i] == '%' && i + 2 < field.size() && HexValue(field[i + 1]) >= 0 &&
        HexValue(field[i + 2]) >= 0) {
      id += static_cast<char>(HexValue(field[i + 1]) * 16 + HexValue(field[i + 2]));
      i += 2;
    } else {
      id += field[i];
    }
  }
  return id;
}

}  // namespace

std::string ArchiveLine(std::string_view songId, std::string_view titleGbk) {
  const std::string title = OnOneLine(ShownUtf8(titleGbk));
  // Only the title is cut and tidied; the ID is kept whole so that it reads back exactly.
  return EncodedId(songId) + "\t" + std::string(CutUtf8(title, kLongestTitleBytes)) + "\n";
}

std::unordered_set<Text> ArchivedIds(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A byte order mark left by an editor would otherwise become part of the first ID.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::unordered_set<Text> ids;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without its line feed still counts.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view field = line.substr(0, line.find('\t'));
    // A blank line, a line that starts with a tab, and a comment line give no ID.
    if (field.empty() || field.front() == '#') continue;
    ids.insert(DecodedId(field));
  }
  return ids;
}

Archive::Opening Archive::Open(const std::filesystem::path& path) {
  if (const std::string why = file_.Open(path, AppendingFile::Start::kKeep); !why.empty()) {
    return {Opened::kUnusable, why};
  }
  // Another run holds the lock, so nothing is read and no reason is given.
  if (!file_.TryLock()) return {Opened::kInUse, {}};
  // The file is read only once the lock is held, so no other locking run appends between this read
  // and this run's first line.
  const std::optional<Bytes> bytes = file_.ReadAll(kLargestBytes);
  if (!bytes) return {Opened::kUnusable, "it is too large, or cannot be read"};
  ids_ = ArchivedIds(*bytes);
  // A last line without its line feed, as an editor may leave it, is ended
  // before the first line is added.
  if (!bytes->empty() && bytes->back() != '\n') {
    if (const std::string why = file_.Append("\n"); !why.empty()) return {Opened::kUnusable, why};
  }
  return {Opened::kOpen, {}};
}

std::string Archive::Add(const Text& songId, const Text& titleGbk) {
  const std::string why = file_.Append(ArchiveLine(songId, titleGbk));
  if (why.empty()) ids_.insert(songId);
  return why;
}

}  // namespace cadenzo
