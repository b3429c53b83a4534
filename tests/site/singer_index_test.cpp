#include "site/singer_index.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/scratch_folder.h"

namespace cadenzo::site {
namespace {

namespace fs = std::filesystem;

// 한별 stands in its GB18030 four-byte forms, as the literal is compiled.
const std::string kDemoIndex =
    "1001----沈星遥\r\n1002----林听澜\r\n1003----林间鹿乐队\r\n1004----한별\r\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class SingerIndexTest : public ::testing::Test {
 protected:
  cadenzo::testing::ScratchFolder scratch_{"cadenzo-index"};
  const fs::path& folder_ = scratch_.Path();
};

// The literals of this file are GBK, as the program's are.
TEST_F(SingerIndexTest, ListsEverySingerAsGbkLinesEndedByCrLf) {
  EXPECT_EQ(SingerIndexBytes(Catalogue::Demo()), kDemoIndex);
  Catalogue withLargeSinger = Catalogue::Demo();
  withLargeSinger.AddLargeSinger();
  EXPECT_EQ(SingerIndexBytes(withLargeSinger), kDemoIndex + "9001----万曲生\r\n");
}

TEST_F(SingerIndexTest, WritesTheIndexFileReplacingAnOldOne) {
  const fs::path file = folder_ / u8"歌手ID.txt";
  std::ofstream(file, std::ios::binary) << std::string(500, 'x');
  ASSERT_TRUE(WriteSingerIndex(Catalogue::Demo(), folder_));
  EXPECT_EQ(ReadFile(file), kDemoIndex);
}

TEST_F(SingerIndexTest, MakesAMissingFolder) {
  ASSERT_TRUE(WriteSingerIndex(Catalogue::Demo(), folder_ / "share/cadenzo"));
  EXPECT_EQ(ReadFile(folder_ / "share/cadenzo" / u8"歌手ID.txt"), kDemoIndex);
}

// Root may write anywhere, so the folder is one under a plain file.
TEST_F(SingerIndexTest, AFolderThatCannotBeMadeIsReported) {
  std::ofstream(folder_ / "plain-file") << "in the way";
  EXPECT_FALSE(WriteSingerIndex(Catalogue::Demo(), folder_ / "plain-file/cadenzo"));
}

}  // namespace
}  // namespace cadenzo::site
