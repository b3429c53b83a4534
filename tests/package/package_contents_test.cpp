#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "command.h"
#include "packages.h"
#include "support/scratch_folder.h"

namespace cadenzo::testing {
namespace {

namespace fs = std::filesystem;
constexpr std::chrono::seconds kDpkgLimit(60);
constexpr std::chrono::seconds kLintianLimit(300);

std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ControlField(const fs::path& package, const std::string& field) {
  std::string value =
      RunCommand({"dpkg-deb", "--field", package.string(), field}, kDpkgLimit).output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// The names a Depends field lists, without versions or alternatives.
std::set<std::string> DependedOn(const std::string& depends) {
  std::set<std::string> names;
  std::size_t start = 0;
  while (start < depends.size()) {
    const std::size_t end = std::min(depends.find_first_of(",|", start), depends.size());
    std::string item = depends.substr(start, end - start);
    item.erase(0, item.find_first_not_of(' '));
    names.insert(item.substr(0, item.find_first_of(" (")));
    start = end + 1;
  }
  return names;
}

class PackageContentsTest : public ::testing::TestWithParam<PackageFacts> {};

// Unpacked into an empty root, as into a machine of its own.
TEST_P(PackageContentsTest, HoldsItsFilesAndNamesItsLibraries) {
  const PackageFacts& facts = GetParam();
  const fs::path package = PackageFile(facts);
  ASSERT_TRUE(fs::exists(package)) << package << " is missing: run scripts/package";
  const ScratchFolder root("cadenzo-package-root");
  const CommandResult unpacked =
      RunCommand({"dpkg", "-x", package.string(), root.Path().string()}, kDpkgLimit);
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  EXPECT_EQ(FilesUnder(root.Path()), facts.files);
  for (const std::string& file : facts.files) {
    if (file.rfind("usr/bin/", 0) != 0) continue;
    const fs::perms mode = fs::status(root / file).permissions();
    EXPECT_NE(mode & fs::perms::others_exec, fs::perms::none) << file << " cannot be run by all";
  }

  EXPECT_EQ(ControlField(package, "Package"), facts.name);
  EXPECT_EQ(ControlField(package, "Version"), CADENZO_VERSION);
  const std::set<std::string> dependencies = DependedOn(ControlField(package, "Depends"));
  for (const std::string& library : facts.dependencies) {
    EXPECT_TRUE(dependencies.count(library) == 1)
        << facts.name << " does not depend on " << library;
  }
}

// Debian's checker finds nothing that a packager would refuse or be warned
// of. A tag it must not report goes into the package's lintian overrides,
// with a comment that says why.
TEST_P(PackageContentsTest, LintianFindsNoErrorOrWarning) {
  const fs::path package = PackageFile(GetParam());
  ASSERT_TRUE(fs::exists(package)) << package << " is missing: run scripts/package";
  const CommandResult checked = RunCommand(
      {"lintian", "--fail-on", "error,warning", "--no-tag-display-limit", package.string()},
      kLintianLimit);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

INSTANTIATE_TEST_SUITE_P(Packages, PackageContentsTest,
                         ::testing::Values(ProgramPackage(), SitePackage()),
                         [](const ::testing::TestParamInfo<PackageFacts>& info) {
                           return info.param.name == "cadenzo" ? std::string("Program")
                                                               : std::string("Site");
                         });

}  // namespace
}  // namespace cadenzo::testing
