#include "scrape/file_replacement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The new file is a file of its own, renamed into place: what the old one was
// to its user must come over with the bytes.
TEST(ReplaceFileContentsTest, KeepsTheOldFilesPermissions) {
  const testing::ScratchFolder folder("cadenzo-replacement");
  const fs::path file = folder / "名单.html";
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  ASSERT_TRUE(ReplaceFileContents(file, "new"));

  EXPECT_EQ(Contents(file), "new");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A rename needs only the folder's permission, but a file its user made
// read-only keeps its bytes and its mode, and nothing is left beside it.
TEST(ReplaceFileContentsTest, RefusesAReadOnlyFile) {
  const testing::ScratchFolder folder("cadenzo-replacement");
  const fs::path file = folder / "名单.html";
  std::ofstream(file) << "old";
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(file, readOnly);

  EXPECT_FALSE(ReplaceFileContents(file, "new"));

  EXPECT_EQ(Contents(file), "old");
  EXPECT_EQ(fs::status(file).permissions(), readOnly);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// A link the user made to an export elsewhere stays a link; what it leads to
// gets the new bytes.
TEST(ReplaceFileContentsTest, ReplacesWhatALinkLeadsTo) {
  const testing::ScratchFolder folder("cadenzo-replacement");
  fs::create_directory(folder / "elsewhere");
  const fs::path target = folder / "elsewhere" / "名单.html";
  std::ofstream(target) << "old";
  const fs::path link = folder / "名单.html";
  fs::create_symlink(target, link);

  ASSERT_TRUE(ReplaceFileContents(link, "new"));

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(target), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "elsewhere"), fs::directory_iterator()),
            1);
}

}  // namespace
}  // namespace cadenzo
