#include "packages.h"

#include "command.h"

namespace cadenzo::testing {

const PackageFacts& ProgramPackage() {
  static const PackageFacts program = {
      "cadenzo",
      {"usr/bin/cadenzo", "usr/bin/cadenzo-get", "usr/share/applications/cadenzo.desktop",
       "usr/share/cadenzo/installed", "usr/share/doc/cadenzo/changelog.gz",
       "usr/share/doc/cadenzo/copyright", "usr/share/icons/hicolor/128x128/apps/cadenzo.png",
       "usr/share/icons/hicolor/256x256/apps/cadenzo.png",
       "usr/share/icons/hicolor/48x48/apps/cadenzo.png", "usr/share/man/man1/cadenzo-get.1.gz",
       "usr/share/man/man1/cadenzo.1.gz", "usr/share/metainfo/org.example.cadenzo.metainfo.xml"},
      {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libcurl4", "libicu72",
       "libboost-regex1.74.0-icu72"}};
  return program;
}

const PackageFacts& SitePackage() {
  static const PackageFacts site = {
      "cadenzo-site",
      {"usr/bin/cadenzo-site", "usr/share/doc/cadenzo-site/changelog.gz",
       "usr/share/doc/cadenzo-site/copyright", "usr/share/man/man1/cadenzo-site.1.gz"},
      {"libcpp-httplib0.11", "zlib1g"}};
  return site;
}

std::filesystem::path PackageFile(const PackageFacts& package) {
  std::string architecture =
      RunCommand({"dpkg", "--print-architecture"}, std::chrono::seconds(10)).output;
  while (!architecture.empty() && architecture.back() == '\n') architecture.pop_back();
  return std::filesystem::path(CADENZO_PACKAGE_DIR) /
         (package.name + "_" + CADENZO_VERSION + "_" + architecture + ".deb");
}

}  // namespace cadenzo::testing
