#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cadenzo::testing {

// One of the packages scripts/package makes, and what it must hold.
struct PackageFacts {
  std::string name;
  std::vector<std::string> files;         // every file, relative to the root
  std::vector<std::string> dependencies;  // packages its Depends must name
};

const PackageFacts& ProgramPackage();
const PackageFacts& SitePackage();

// cadenzo_<version>_<architecture>.deb in build-package/, as Debian names it.
std::filesystem::path PackageFile(const PackageFacts& package);

}  // namespace cadenzo::testing
