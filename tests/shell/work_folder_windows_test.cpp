// The work folder on Windows: the program's own folder when a file can be
// made there, else %LOCALAPPDATA%\Cadenzo. A folder the user cannot write at
// all is made under Wine by the setup program's test (tests/windows), which
// can mark it so from Linux; here a folder under a plain file stands for it.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/work_folder.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

enum class ProgramFolder { kWritable, kUnwritable };
enum class LocalAppData { kFolder, kUnknown, kPlainFile, kHoldsPlainFile };

struct Case {
  const char* name;
  ProgramFolder program;
  LocalAppData appData;
  bool choosesProgramFolder;
  bool usable;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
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
    switch (c.appData) {
      case LocalAppData::kFolder:
        surroundings.localAppData = scratch_ / L"用户" / "AppData" / "Local";
        break;
      case LocalAppData::kUnknown:
        break;
      case LocalAppData::kPlainFile:
        surroundings.localAppData = scratch_ / "plain-file";
        break;
      case LocalAppData::kHoldsPlainFile:
        fs::create_directories(scratch_ / "Local");
        std::ofstream(scratch_ / "Local" / "Cadenzo") << "in the way";
        surroundings.localAppData = scratch_ / "Local";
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

  if (c.choosesProgramFolder) {
    EXPECT_EQ(folder.path, surroundings.programDir);
  } else if (c.appData != LocalAppData::kUnknown) {
    EXPECT_EQ(folder.path, surroundings.localAppData / "Cadenzo");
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
    ::testing::Values(
        Case{"WritableProgramFolder", ProgramFolder::kWritable, LocalAppData::kFolder, true, true},
        Case{"LocalAppData", ProgramFolder::kUnwritable, LocalAppData::kFolder, false, true},
        Case{"LocalAppDataUnknown", ProgramFolder::kUnwritable, LocalAppData::kUnknown, false,
             false},
        Case{"LocalAppDataIsAFile", ProgramFolder::kUnwritable, LocalAppData::kPlainFile, false,
             false},
        Case{"AFileTakesTheFolderName", ProgramFolder::kUnwritable, LocalAppData::kHoldsPlainFile,
             false, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cadenzo
