// Replacing an export on Windows, where another program may hold the old one
// open and a read-only mark is the user's word.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "scrape/file_replacement.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int EntriesIn(const fs::path& folder) {
  return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The old export open as a browser or a scanner opens it: for reading,
// sharing reading and writing but not its removal.
HANDLE HoldOpen(const fs::path& file) {
  return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether this system renames through a handle (FileRenameInfoEx, Windows 10
// 1607 on). Wine 8 does not.
bool RenamesThroughHandle(const fs::path& folder) {
  const fs::path from = folder / L"probe.tmp";
  const HANDLE file =
      CreateFileW(from.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool renamed = RenameThroughHandle(file, folder / L"probe.txt");
  CloseHandle(file);
  DeleteFileW(from.c_str());
  DeleteFileW((folder / L"probe.txt").c_str());
  return renamed;
}

class ReplaceFileContentsWindowsTest : public ::testing::Test {
 protected:
  ReplaceFileContentsWindowsTest() { std::ofstream(file_, std::ios::binary) << "old"; }

  testing::ScratchFolder folder_{"cadenzo-replacement"};
  const fs::path file_ = folder_ / L"名单 \U0001F319.html";
};

TEST_F(ReplaceFileContentsWindowsTest, GivesUpOnAFileHeldOpenAndLeavesItWhole) {
  const HANDLE held = HoldOpen(file_);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto start = std::chrono::steady_clock::now();

  EXPECT_FALSE(ReplaceFileContents(file_, "new"));

  const auto waited = std::chrono::steady_clock::now() - start;
  CloseHandle(held);
  EXPECT_EQ(Contents(file_), "old");
  EXPECT_EQ(EntriesIn(folder_.Path()), 1) << "the new file was left beside the old one";
  // A few short tries, not a hang.
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(ReplaceFileContentsWindowsTest, ReplacesAFileLetGoWhileItTries) {
  const HANDLE held = HoldOpen(file_);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread letGo([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    CloseHandle(held);
  });

  const bool replaced = ReplaceFileContents(file_, "new");

  letGo.join();
  EXPECT_TRUE(replaced);
  EXPECT_EQ(Contents(file_), "new");
  EXPECT_EQ(EntriesIn(folder_.Path()), 1);
}

// The search indexer, a preview pane or a virus scanner reads with delete
// sharing: the rename goes through at once, and the reader keeps what it had.
TEST_F(ReplaceFileContentsWindowsTest, ReplacesAFileAReaderHoldsWithDeleteSharing) {
  const HANDLE held = CreateFileW(file_.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  // The reader holds the file throughout: the rename cannot wait it out.
  const bool replaced = ReplaceFileContents(file_, "new");

  char read[8] = {};
  DWORD count = 0;
  ReadFile(held, read, sizeof read, &count, nullptr);
  CloseHandle(held);
  EXPECT_EQ(EntriesIn(folder_.Path()), 1) << "the new file was left beside the old one";
  if (!RenamesThroughHandle(folder_.Path())) {
    // Renamed by path, the old file is held: it stays whole.
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Contents(file_), "old");
    GTEST_SKIP() << "this system has no rename through a handle (FileRenameInfoEx)";
  }
  EXPECT_TRUE(replaced);
  EXPECT_EQ(Contents(file_), "new");
  EXPECT_EQ(std::string(read, count), "old");
}

// Hidden while it is written, the new export is an ordinary file once in place.
TEST_F(ReplaceFileContentsWindowsTest, LeavesTheNewFileVisible) {
  ASSERT_TRUE(ReplaceFileContents(file_, "new"));
  const DWORD attributes = GetFileAttributesW(file_.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  ASSERT_TRUE(ReplaceFileContents(folder_ / L"新的.html", "first"));
  EXPECT_EQ(GetFileAttributesW((folder_ / L"新的.html").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(ReplaceFileContentsWindowsTest, KeepsAReadOnlyFile) {
  ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY));

  EXPECT_FALSE(ReplaceFileContents(file_, "new"));

  SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Contents(file_), "old");
  EXPECT_EQ(EntriesIn(folder_.Path()), 1);
}

}  // namespace
}  // namespace cadenzo
