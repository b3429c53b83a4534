/*
 * Tests how PrepareWorkFolder picks and creates a work folder from a FolderSurroundings value.
 * Each case builds surroundings inside a scratch folder: a program folder that can or cannot be
 * written, a copy that is unpacked or installed, XDG_DATA_HOME set in one of several ways, and
 * HOME set or not. It then checks the chosen path, the programFolder flag, whether a failure was
 * reported, and that the folder exists when the case is usable. Further tests check that an
 * existing data folder keeps its files and that InstalledCopyMark and ReadSurroundings find the
 * installed mark under share/cadenzo.
 */
#include "app/work_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;

// Root may write into any folder, so a program folder this process cannot
// write is one under a plain file: no user can make files there.
enum class ProgramFolder { kWritable, kUnwritable };
// kPlainFile points XDG_DATA_HOME at a plain file itself, and kHoldsPlainFile points it at a real
// folder that already holds a plain file named cadenzo.
enum class DataHome { kUnset, kAbsolute, kRelative, kPlainFile, kHoldsPlainFile };
enum class Chosen { kProgramFolder, kDataHomeFolder, kHomeFolder, kNone };

enum class Copy { kUnpacked, kInstalled };

// One row of the table: the surroundings to build, the folder expected to be chosen, and whether
// that folder should end up usable.
struct Case {
  const char* name;
  ProgramFolder program;
  Copy copy;
  DataHome dataHome;
  bool homeSet;
  Chosen chosen;
  bool usable;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

class WorkFolderTest : public ::testing::TestWithParam<Case> {
 protected:
  // Runs after scratch_ is initialised, so the file can be written into it; every case has a plain
  // file to point a path through or at.
  WorkFolderTest() { std::ofstream(scratch_ / "plain-file") << "in the way"; }

  FolderSurroundings Surroundings(const Case& c) const {
    FolderSurroundings surroundings;
    surroundings.programDir =
        c.program == ProgramFolder::kWritable ? scratch_ / "bin" : scratch_ / "plain-file" / "bin";
    // Only the writable case gets a real bin folder; the other path lies under a plain file, so it
    // can never be created.
    if (c.program == ProgramFolder::kWritable) fs::create_directory(surroundings.programDir);
    surroundings.installed = c.copy == Copy::kInstalled;
    switch (c.dataHome) {
      case DataHome::kUnset:
        break;
      case DataHome::kAbsolute:
        surroundings.xdgDataHome = (scratch_ / "data").string();
        break;
      case DataHome::kRelative:
        // A relative value; DataHomeRelativeIsIgnored expects it to be passed over for the home
        // folder.
        surroundings.xdgDataHome = "data";
        break;
      case DataHome::kPlainFile:
        surroundings.xdgDataHome = (scratch_ / "plain-file").string();
        break;
      case DataHome::kHoldsPlainFile:
        // Takes the cadenzo name inside the data folder with a plain file, so the chosen folder
        // cannot be created there.
        fs::create_directory(scratch_ / "data");
        std::ofstream(scratch_ / "data" / "cadenzo") << "in the way";
        surroundings.xdgDataHome = (scratch_ / "data").string();
        break;
    }
    // When homeSet is false, home keeps its default value.
    if (c.homeSet) surroundings.home = (scratch_ / "home").string();
    return surroundings;
  }

  fs::path Expected(const Case& c, const FolderSurroundings& surroundings) const {
    switch (c.chosen) {
      case Chosen::kProgramFolder:
        return surroundings.programDir;
      case Chosen::kDataHomeFolder:
        // Expected even when the case is unusable; for kPlainFile this is a path under a plain
        // file.
        return fs::path(surroundings.xdgDataHome) / "cadenzo";
      case Chosen::kHomeFolder:
        return scratch_ / "home/.local/share/cadenzo";
      case Chosen::kNone:
        break;
    }
    // With neither a data home nor HOME, the expected path is this literal text, not a real
    // folder.
    return "$HOME/.local/share/cadenzo";
  }

  testing::ScratchFolder scratch_{"cadenzo-work-folder"};
};

TEST_P(WorkFolderTest, ChoosesAndMakesTheFolder) {
  const Case& c = GetParam();
  const FolderSurroundings surroundings = Surroundings(c);
  const WorkFolder folder = PrepareWorkFolder(surroundings);
  EXPECT_EQ(folder.path, Expected(c, surroundings));
  // The flag must be true exactly when the program's own folder is the one expected.
  EXPECT_EQ(folder.programFolder, c.chosen == Chosen::kProgramFolder);
  // Usable means no failure was reported, and the failure's message is printed when that does not
  // match.
  EXPECT_EQ(!folder.failure, c.usable) << folder.failure.message();
  if (c.usable) {
    EXPECT_TRUE(fs::is_directory(folder.path));
  }
  // A copy that can work in its own folder leaves the user's data folder alone.
  if (c.chosen == Chosen::kProgramFolder) {
    EXPECT_FALSE(fs::exists(scratch_ / "data"));
    EXPECT_FALSE(fs::exists(scratch_ / "home"));
  }
}

// For example, InstalledCopyInAWritableFolder has a writable program folder, but because the copy
// is installed it still expects XDG_DATA_HOME/cadenzo.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkFolderTest,
    ::testing::Values(Case{"WritableProgramFolder", ProgramFolder::kWritable, Copy::kUnpacked,
                           DataHome::kAbsolute, true, Chosen::kProgramFolder, true},
                      Case{"WritableProgramFolderWithoutHome", ProgramFolder::kWritable,
                           Copy::kUnpacked, DataHome::kUnset, false, Chosen::kProgramFolder, true},
                      // Root can write /usr/bin, yet the package's copy works in root's own folder.
                      Case{"InstalledCopyInAWritableFolder", ProgramFolder::kWritable,
                           Copy::kInstalled, DataHome::kAbsolute, true, Chosen::kDataHomeFolder,
                           true},
                      Case{"InstalledCopyWithoutDataHome", ProgramFolder::kWritable,
                           Copy::kInstalled, DataHome::kUnset, true, Chosen::kHomeFolder, true},
                      Case{"InstalledCopyWithNowhereToWork", ProgramFolder::kWritable,
                           Copy::kInstalled, DataHome::kUnset, false, Chosen::kNone, false},
                      Case{"DataHomeSet", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           DataHome::kAbsolute, true, Chosen::kDataHomeFolder, true},
                      Case{"DataHomeSetWithoutHome", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           DataHome::kAbsolute, false, Chosen::kDataHomeFolder, true},
                      Case{"DataHomeUnset", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           DataHome::kUnset, true, Chosen::kHomeFolder, true},
                      Case{"DataHomeRelativeIsIgnored", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           DataHome::kRelative, true, Chosen::kHomeFolder, true},
                      Case{"DataHomeIsAFile", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           DataHome::kPlainFile, true, Chosen::kDataHomeFolder, false},
                      Case{"AFileTakesTheFolderName", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           DataHome::kHoldsPlainFile, true, Chosen::kDataHomeFolder, false},
                      Case{"NoDataHomeNorHome", ProgramFolder::kUnwritable, Copy::kUnpacked,
                           DataHome::kUnset, false, Chosen::kNone, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Here the program folder does not exist, so the choice falls to the data home, which already
// holds cadenzo with an index file in it.
TEST(WorkFolderKeepsTest, AnExistingDataFolderKeepsItsIndex) {
  const testing::ScratchFolder scratch("cadenzo-work-folder");
  const fs::path dataFolder = scratch / "data/cadenzo";
  fs::create_directories(dataFolder);
  // Nine characters plus CR LF make 11 bytes; a size of 11 afterwards shows that preparing the
  // folder did not rewrite or empty the file.
  std::ofstream(dataFolder / "index") << "1001----x\r\n";
  FolderSurroundings surroundings;
  surroundings.programDir = scratch / "missing-program-folder";
  surroundings.xdgDataHome = (scratch / "data").string();
  const WorkFolder folder = PrepareWorkFolder(surroundings);
  EXPECT_EQ(folder.path, dataFolder);
  EXPECT_FALSE(folder.failure);
  EXPECT_EQ(fs::file_size(dataFolder / "index"), 11u);
}

// The mark lies where an installation puts it, beside bin/ in share/cadenzo,
// and only a copy that has it counts as installed.
TEST(WorkFolderMarkTest, AnInstalledCopyIsKnownByItsMark) {
  const testing::ScratchFolder scratch("cadenzo-work-folder");
  const fs::path programDir = scratch / "prefix/bin";
  fs::create_directories(programDir);
  // The mark for prefix/bin lies at prefix/share/cadenzo/installed, and before that file exists
  // the copy reads as not installed.
  EXPECT_EQ(InstalledCopyMark(programDir), scratch / "prefix/share/cadenzo/installed");
  EXPECT_FALSE(ReadSurroundings(programDir).installed);
  fs::create_directories(scratch / "prefix/share/cadenzo");
  // The share/cadenzo folders are made first, because the ofstream does not create them.
  std::ofstream(InstalledCopyMark(programDir)) << "installed\n";
  EXPECT_TRUE(ReadSurroundings(programDir).installed);
}

}  // namespace
}  // namespace cadenzo
