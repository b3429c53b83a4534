// The work folder on Windows: the program's own folder when the copy is not
// installed and a file can be made there, else Documents\Cadenzo, into which
// the files the version before left in %LOCALAPPDATA%\Cadenzo move. A folder
// the user cannot write at all is made under Wine by the setup program's test
// (tests/windows), which can mark it so from Linux; here a folder under a
// plain file stands for it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/work_folder.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

enum class ProgramFolder { kWritable, kUnwritable };
enum class Copy { kUnpacked, kInstalled };
enum class Documents { kFolder, kUnknown, kPlainFile, kHoldsPlainFile };

struct Case {
  const char* name;
  ProgramFolder program;
  Copy copy;
  Documents documents;
  bool choosesProgramFolder;
  bool usable;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class WorkFolderWindowsTest : public ::testing::TestWithParam<Case> {
 protected:
  WorkFolderWindowsTest() { std::ofstream(scratch_ / "plain-file") << "in the way"; }

  FolderSurroundings Surroundings(const Case& c) const {
    FolderSurroundings surroundings;
    surroundings.programDir = c.program == ProgramFolder::kWritable
                                  ? scratch_ / L"程序 \U0001F319"
                                  : scratch_ / "plain-file" / "bin";
    if (c.program == ProgramFolder::kWritable) fs::create_directory(surroundings.programDir);
    surroundings.installed = c.copy == Copy::kInstalled;
    switch (c.documents) {
      case Documents::kFolder:
        surroundings.documents = scratch_ / L"用户" / L"文档";
        break;
      case Documents::kUnknown:
        break;
      case Documents::kPlainFile:
        surroundings.documents = scratch_ / "plain-file";
        break;
      case Documents::kHoldsPlainFile:
        fs::create_directories(scratch_ / "Documents");
        std::ofstream(scratch_ / "Documents" / "Cadenzo") << "in the way";
        surroundings.documents = scratch_ / "Documents";
        break;
    }
    return surroundings;
  }

  testing::ScratchFolder scratch_{"cadenzo-work-folder"};
};

TEST_P(WorkFolderWindowsTest, ChoosesAndMakesTheFolder) {
  const Case& c = GetParam();
  const FolderSurroundings surroundings = Surroundings(c);

  const WorkFolder folder = PrepareWorkFolder(surroundings);

  EXPECT_EQ(folder.programFolder, c.choosesProgramFolder);
  if (c.choosesProgramFolder) {
    EXPECT_EQ(folder.path, surroundings.programDir);
  } else if (c.documents != Documents::kUnknown) {
    EXPECT_EQ(folder.path, surroundings.documents / "Cadenzo");
  }
  EXPECT_EQ(!folder.failure, c.usable) << folder.failure.message();
  if (c.usable) {
    EXPECT_TRUE(fs::is_directory(folder.path));
  }
  // The writability test leaves nothing behind.
  if (c.choosesProgramFolder) {
    EXPECT_TRUE(fs::is_empty(surroundings.programDir));
    EXPECT_FALSE(fs::exists(scratch_ / L"用户"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkFolderWindowsTest,
    ::testing::Values(Case{"WritableProgramFolder", ProgramFolder::kWritable, Copy::kUnpacked,
                           Documents::kFolder, true, true},
                      // Run as administrator, an installed copy could write Program Files;
                      // it works in Documents all the same.
                      Case{"InstalledCopyInAWritableFolder", ProgramFolder::kWritable,
                           Copy::kInstalled, Documents::kFolder, false, true},
                      Case{"Documents", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           Documents::kFolder, false, true},
                      Case{"DocumentsUnknown", ProgramFolder::kUnwritable, Copy::kInstalled,
                           Documents::kUnknown, false, false},
                      Case{"DocumentsIsAFile", ProgramFolder::kUnwritable, Copy::kInstalled,
                           Documents::kPlainFile, false, false},
                      Case{"AFileTakesTheFolderName", ProgramFolder::kUnwritable, Copy::kInstalled,
                           Documents::kHoldsPlainFile, false, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The version before worked in %LOCALAPPDATA%\Cadenzo. Its files move to the
// new folder, except one whose name is taken there, which keeps its place
// and the new folder its own file.
TEST(WorkFolderWindowsMoveTest, MovesTheFilesOfTheVersionBefore) {
  const testing::ScratchFolder scratch("cadenzo-work-folder");
  FolderSurroundings surroundings;
  surroundings.programDir = scratch / "Program Files" / "Cadenzo";
  surroundings.installed = true;
  surroundings.documents = scratch / "Documents";
  surroundings.localAppData = scratch / "Local";
  const fs::path oldFolder = scratch / "Local" / "Cadenzo";
  const fs::path newFolder = scratch / "Documents" / "Cadenzo";
  fs::create_directories(oldFolder);
  fs::create_directories(newFolder);
  std::ofstream(oldFolder / L"歌手ID.txt") << "old index";
  std::ofstream(oldFolder / L"沈星遥.html") << "old export";
  std::ofstream(oldFolder / L"专辑.html") << "old album";
  std::ofstream(newFolder / L"专辑.html") << "new album";

  const WorkFolder folder = PrepareWorkFolder(surroundings);

  ASSERT_FALSE(folder.failure) << folder.failure.message();
  EXPECT_EQ(folder.path, newFolder);
  EXPECT_EQ(ReadFile(newFolder / L"歌手ID.txt"), "old index");
  EXPECT_EQ(ReadFile(newFolder / L"沈星遥.html"), "old export");
  EXPECT_EQ(ReadFile(newFolder / L"专辑.html"), "new album");
  EXPECT_EQ(ReadFile(oldFolder / L"专辑.html"), "old album");
  EXPECT_FALSE(fs::exists(oldFolder / L"歌手ID.txt"));

  // Once nothing is left there, the old folder goes.
  fs::remove(oldFolder / L"专辑.html");
  PrepareWorkFolder(surroundings);
  EXPECT_FALSE(fs::exists(oldFolder));
}

TEST(WorkFolderWindowsMarkTest, AnInstalledCopyIsKnownByTheMarkBesideIt) {
  const testing::ScratchFolder scratch("cadenzo-work-folder");
  EXPECT_FALSE(ReadSurroundings(scratch.Path()).installed);
  std::ofstream(InstalledCopyMark(scratch.Path())) << "installed";
  EXPECT_EQ(InstalledCopyMark(scratch.Path()).parent_path(), scratch.Path());
  EXPECT_TRUE(ReadSurroundings(scratch.Path()).installed);
}

}  // namespace
}  // namespace cadenzo
