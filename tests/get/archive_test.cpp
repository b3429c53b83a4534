// The archive's lines, the --from files, and the file that both the archive
// and the line formats add to.
#include "get/archive.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <fstream>
#include <iterator>

#include "get/from_file.h"
#include "support/scratch_folder.h"
#include "utf8_literals.h"

namespace cadenzo {
namespace {

using testing::ScratchFolder;
using testing::Utf8;

// Reads the file's raw bytes, so a byte-order mark and CRLF ends come back as they are, and gives
// "" when the file cannot be opened.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each case is checked against ArchiveLine alone and then appended to one file, which ArchivedIds
// must read back to every case's ID.
TEST(ArchiveTest, WritesALineASongThatReadsBackAsItsId) {
  struct Case {
    const char* name;
    Text id;
    Text title;
    std::string line;
  } cases[] = {
      {"a plain ID", "310001", "夜航船", Utf8(u8"310001\t夜航船\n")},
      {"the title on one line", "310003", "风吹过\r\n麦田", Utf8(u8"310003\t风吹过  麦田\n")},
      {"blanks, tabs, breaks, % and # as hex", "a b\t%#\n", "", "a%20b%09%25%23%0A\t\n"},
      {"bytes past ASCII as hex", "夜", "", "%D2%B9\t\n"},
  };
  // The file begins with a byte-order mark, a comment line and an empty CRLF line, none of which
  // ArchivedIds may take for an ID.
  std::string file = Utf8(u8"\uFEFF# kept by hand\r\n\r\n");
  for (const Case& c : cases) {
    // A line is the escaped ID, a tab and the title, e.g. "310003" with "风吹过\r\n麦田" gives
    // "310003\t风吹过  麦田\n": CR and LF each become a blank so the title stays on one line.
    EXPECT_EQ(ArchiveLine(c.id, c.title), c.line) << c.name;
    file += c.line;
  }
  // The last line has no line break yet still counts, and every escape decodes back, so
  // "a%20b%09%25%23%0A" gives "a b\t%#\n" again.
  const std::unordered_set<Text> ids = ArchivedIds(file + "last-without-break");
  EXPECT_EQ(
      ids, (std::unordered_set<Text>{"310001", "310003", "a b\t%#\n", "夜", "last-without-break"}));
  // A "%" not followed by two hex digits, as in "%zz" and "%4", is kept as written.
  EXPECT_EQ(ArchivedIds("%zz\n%4\n"), (std::unordered_set<Text>{"%zz", "%4"}));
}

TEST(ArchiveTest, IsLockedAgainstASecondRunAndEndsAHandWrittenLastLine) {
  const ScratchFolder scratch("cadenzo-archive");
  const std::filesystem::path path = scratch / "archive.txt";
  // The hand-written last line has no break, so Add must put one in before its own line, as the
  // bytes checked below show with "310002\n310003".
  std::ofstream(path, std::ios::binary) << "310001\t\n310002";

  Archive archive;
  ASSERT_EQ(archive.Open(path).outcome, Archive::Opened::kOpen);
  EXPECT_TRUE(archive.Has("310001"));
  EXPECT_TRUE(archive.Has("310002"));
  EXPECT_FALSE(archive.Has("310003"));
  // While the first Archive holds the file, a second one on the same path gets kInUse.
  EXPECT_EQ(Archive().Open(path).outcome, Archive::Opened::kInUse);
  // Add returns "" when it succeeds, and Has knows the new ID without a reopen.
  EXPECT_EQ(archive.Add("310003", "半夏"), "");
  EXPECT_TRUE(archive.Has("310003"));
  EXPECT_EQ(FileBytes(path), Utf8(u8"310001\t\n310002\n310003\t半夏\n"));

  // A path in a folder that does not exist and a path that is itself a folder both give kUnusable.
  EXPECT_EQ(Archive().Open(scratch / "missing/archive.txt").outcome, Archive::Opened::kUnusable);
  EXPECT_EQ(Archive().Open(scratch.Path()).outcome, Archive::Opened::kUnusable);
}

#ifndef _WIN32
// A write cut off by a file-size limit, as by a full disk, leaves the file as
// it was before the piece. Windows has no file-size limit to cut one off.
TEST(AppendingFileTest, LeavesNoHalfPieceBehind) {
  const ScratchFolder scratch("cadenzo-appending");
  const std::filesystem::path path = scratch / "list.txt";
  AppendingFile file;
  ASSERT_EQ(file.Open(path, AppendingFile::Start::kEmpty), "");
  ASSERT_EQ(file.Append("first line\n"), "");
  // Lowers the soft file-size limit to 16 bytes: "first line\n" is 11 bytes, so the next 29-byte
  // piece would reach 40 and be cut off.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string failure = file.Append("a second line past the limit\n");
  // The limit goes back at once, so the later appends and every other test in this process can
  // write again.
  setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_NE(failure, "");
  EXPECT_EQ(FileBytes(path), "first line\n");
  // A failed append leaves the file usable, and the next piece follows straight on from the 11
  // bytes kept.
  ASSERT_EQ(file.Append("third\n"), "");
  EXPECT_EQ(FileBytes(path), "first line\nthird\n");
  file.Close();
  // kKeep reopens the file without emptying it, unlike kEmpty above.
  ASSERT_EQ(file.Open(path, AppendingFile::Start::kKeep), "");
  EXPECT_EQ(file.ReadAll(100), "first line\nthird\n");
  // ReadAll's argument is a byte cap: the 17 bytes fit under 100, but under 4 the result is
  // nullopt, not a cut-short string.
  EXPECT_EQ(file.ReadAll(4), std::nullopt);
}
#endif

TEST(FromFileTest, TakesOneEntryALine) {
  const std::string file = Utf8(
      u8"\uFEFF# singers to fetch\r\n"
      u8"1001\r\n"
      u8"  沈星遥 \t\r\n"
      u8"\r\n"
      u8"   # an indented comment\n"
      u8"3101\t夜航船\n"
      u8"한별");
  // Blanks and tabs around an entry are trimmed, CR is dropped, and the tab inside "3101\t夜航船"
  // stays.
  EXPECT_EQ(
      FromFileEntries(file),
      (std::vector<std::string>{"1001", Utf8(u8"沈星遥"), Utf8(u8"3101\t夜航船"), Utf8(u8"한별")}));
  // The string is built with its length so the NUL byte stays in it; the line "a\0b" gives only
  // "a".
  EXPECT_EQ(FromFileEntries(std::string("a\0b\nc", 5)), (std::vector<std::string>{"a", "c"}));

  // AlbumEntryOf splits the entry at its tab into the ID and an optional name.
  const AlbumEntry named = AlbumEntryOf(Utf8(u8"3101\t夜航船"));
  EXPECT_EQ(named.id, "3101");
  EXPECT_EQ(named.name, Utf8(u8"夜航船"));
  EXPECT_EQ(AlbumEntryOf("3102").name, std::nullopt);
  // A name of blanks alone counts as no name.
  EXPECT_EQ(AlbumEntryOf("3103\t ").name, std::nullopt);
}

}  // namespace
}  // namespace cadenzo
