// Installs the packages on this machine, runs the program as a user of its
// own, and removes them again; packages installed before the test are left
// installed, as this build's. Needs root; scripts/test runs it after
// scripts/package, apart from the ctest suite, as it changes the machine for
// a while.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "command.h"
#include "packages.h"
#include "support/scratch_folder.h"
#include "throwaway_user.h"

namespace cadenzo::testing {
namespace {

namespace fs = std::filesystem;
constexpr std::chrono::seconds kAptLimit(300);
constexpr std::chrono::seconds kProgramLimit(90);

// "歌曲下载地址:" in GBK: the heading of every export.
const std::string kExportHeading = "\xb8\xe8\xc7\xfa\xcf\xc2\xd4\xd8\xb5\xd8\xd6\xb7:";

bool Installed(const std::string& package) {
  return RunCommand({"dpkg-query", "--show", "--showformat=${Status}", package},
                    std::chrono::seconds(30))
             .output == "install ok installed";
}

CommandResult Apt(std::vector<std::string> arguments) {
  // Another apt-get (CI fetches the Windows build's packages beside this suite)
  // is waited for rather than failed on.
  arguments.insert(arguments.begin(), {"env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-y",
                                       "-o", "DPkg::Lock::Timeout=240"});
  return RunCommand(arguments, kAptLimit);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The packages, each with whether it was installed before the test.
struct Present {
  const PackageFacts* package;
  bool before;
};

class InstalledPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::geteuid(), 0u) << "installing the packages needs root";
    for (Present& present : packages_) {
      ASSERT_TRUE(fs::exists(PackageFile(*present.package)))
          << PackageFile(*present.package) << ": run scripts/package";
      present.before = Installed(present.package->name);
    }
    // Over copies installed before too, so that the files tested are this
    // build's, whatever version those were.
    const CommandResult installed =
        Apt({"install", "--reinstall", "--allow-downgrades", PackageFile(ProgramPackage()).string(),
             PackageFile(SitePackage()).string()});
    installedHere_ = true;
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    ASSERT_TRUE(Installed(ProgramPackage().name));
    ASSERT_TRUE(user_.Failure().empty()) << user_.Failure();
    // Else the toolkit makes a runtime folder of the user's own in /tmp and leaves it.
    fs::create_directory(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    user_.Own(runtime_);
    fs::create_directories(plugins_ / "generic");
    fs::copy_file(CADENZO_DRIVER_PLUGIN,
                  plugins_ / "generic" / fs::path(CADENZO_DRIVER_PLUGIN).filename());
  }

  // Leaves installed what was installed before the test, and nothing else.
  void TearDown() override {
    if (!installedHere_) return;
    for (const Present& present : packages_) {
      const bool now = Installed(present.package->name);
      if (now && !present.before) Apt({"remove", present.package->name});
      if (!now && present.before) Apt({"install", PackageFile(*present.package).string()});
    }
  }

  std::vector<std::string> ProgramEnvironment() const {
    return {"PATH=/usr/bin:/bin",
            "LANG=C.UTF-8",
            "XDG_RUNTIME_DIR=" + runtime_.string(),
            "QT_QPA_PLATFORM=offscreen",
            "QT_PLUGIN_PATH=" + plugins_.string(),
            "QT_QPA_GENERIC_PLUGINS=cadenzo-driver"};
  }

  // The installed program, driven from inside by the window driver plugin.
  CommandResult RunProgram() const {
    return RunCommand(user_.Running(ProgramEnvironment(), {"/usr/bin/cadenzo"}), kProgramLimit);
  }

  fs::path DataFolder() const { return user_.Home() / ".local/share/cadenzo"; }

  ScratchFolder scratch_{"cadenzo-installed"};
  ThrowawayUser user_{scratch_ / "home"};
  fs::path plugins_ = scratch_ / "plugins";
  fs::path runtime_ = scratch_ / "runtime";
  Present packages_[2] = {{&ProgramPackage(), false}, {&SitePackage(), false}};
  bool installedHere_ = false;
};

TEST_F(InstalledPackageTest, WorksInTheDataFolderOfAUserWhoCannotWriteItsFolder) {
  // The index as a user of the installed site writes it: the folder is not there yet.
  const CommandResult site = RunCommand(
      user_.Running({"PATH=/usr/bin:/bin"},
                    {"cadenzo-site", "--port", "0", "--index-dir", DataFolder().string()}),
      kProgramLimit,
      [](std::string_view output) { return output.find("cadenzo-site on") != output.npos; });
  ASSERT_TRUE(fs::exists(DataFolder() / u8"歌手ID.txt")) << site.output;

  const CommandResult program = RunProgram();
  EXPECT_EQ(program.exitCode, 0) << program.output;
  for (const std::string& line : std::vector<std::string>{
           "driver: singers 1\n", "driver: box 获取完成!\n",
           "driver: box 已保存到," + (DataFolder() / "专辑导出.html").string() + "\n",
           "driver: done\n"}) {
    EXPECT_NE(program.output.find(line), std::string::npos) << "no " << line << program.output;
  }
  EXPECT_EQ(ReadFile(DataFolder() / "专辑导出.html"), kExportHeading);
  EXPECT_FALSE(fs::exists("/usr/bin/专辑导出.html"));

  // The console program, with no display, finds the index where the window does.
  const CommandResult search = RunCommand(
      user_.Running({"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, {"cadenzo-get", "search", "沈"}),
      kProgramLimit);
  EXPECT_EQ(search.exitCode, 0) << search.output;
  EXPECT_EQ(search.output, "1001\t沈星遥\n");
}

// Root may write /usr/bin, yet an installed copy works in the user's folder
// whoever runs it.
TEST_F(InstalledPackageTest, WorksInTheDataFolderOfRootToo) {
  const fs::path dataHome = scratch_ / "root-data";
  const fs::path folder = dataHome / "cadenzo";
  fs::create_directories(folder);
  // "1001----沈" in GBK, as the index is written.
  std::ofstream(folder / "歌手ID.txt", std::ios::binary) << "1001----\xc9\xf2\r\n";
  std::vector<std::string> command = {"env", "-i", "HOME=" + (scratch_ / "root-home").string(),
                                      "XDG_DATA_HOME=" + dataHome.string()};
  for (const std::string& variable : ProgramEnvironment()) command.push_back(variable);
  command.push_back("/usr/bin/cadenzo");

  const CommandResult program = RunCommand(command, kProgramLimit);
  EXPECT_EQ(program.exitCode, 0) << program.output;
  EXPECT_NE(program.output.find("driver: box 已保存到," + (folder / "专辑导出.html").string()),
            std::string::npos)
      << program.output;
  EXPECT_EQ(ReadFile(folder / "专辑导出.html"), kExportHeading);
  EXPECT_FALSE(fs::exists("/usr/bin/专辑导出.html"));
  EXPECT_FALSE(fs::exists("/usr/bin/歌手ID.txt"));
}

TEST_F(InstalledPackageTest, TellsWhenItsFolderCannotBeMade) {
  std::ofstream(user_.Home() / ".local") << "in the way";
  const CommandResult program = RunProgram();
  EXPECT_EQ(program.exitCode, 1) << program.output;
  EXPECT_NE(program.output.find("driver: box 无法使用程序的文件夹：\n" + DataFolder().string()),
            std::string::npos)
      << program.output;
  EXPECT_EQ(program.output.find("driver: singers"), std::string::npos) << program.output;
}

TEST_F(InstalledPackageTest, RemovesCleanly) {
  const CommandResult removed = Apt({"remove", ProgramPackage().name, SitePackage().name});
  ASSERT_EQ(removed.exitCode, 0) << removed.output;
  for (const PackageFacts* package : {&ProgramPackage(), &SitePackage()}) {
    EXPECT_FALSE(Installed(package->name)) << package->name;
    for (const std::string& file : package->files) {
      EXPECT_FALSE(fs::exists("/" + file)) << file << " was left behind";
    }
  }
}

}  // namespace
}  // namespace cadenzo::testing
