// cadenzo-site: the project's own catalogue site, for tests, benchmarks and demos.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/running_mark.h"
#include "app/work_folder.h"
#include "site/catalogue.h"
#include "site/catalogue_routes.h"
#include "site/hostile_singers.h"
#include "site/singer_index.h"
#include "site/site_options.h"
#include "site/site_server.h"
#include "site/test_routes.h"

namespace {

// A path as UTF-8, whatever characters it holds: the system's own narrow
// spelling of a Windows path cannot hold them all.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cadenzo::site;
  cadenzo::MarkRunning();
  std::optional<SiteOptions> options = ParseSiteOptions(argc, argv);
  if (!options) {
    std::fputs(SiteUsage().c_str(), stderr);
    return 2;
  }
  if (options->indexForProgram) {
    const cadenzo::WorkFolder folder =
        cadenzo::PrepareWorkFolder(cadenzo::ReadSurroundings(cadenzo::ExecutableFolder()));
    if (folder.failure) {
      std::fprintf(stderr, "cadenzo-site: cannot use the program's folder %s: %s\n",
                   Utf8(folder.path).c_str(), folder.failure.message().c_str());
      return 1;
    }
    options->indexDir = folder.path;
  }
  Catalogue catalogue = Catalogue::Demo();
  if (options->largeSinger) catalogue.AddLargeSinger();
  if (options->hostileSingers) AddHostileSingers(catalogue);
  if (options->indexDir && !WriteSingerIndex(catalogue, *options->indexDir)) {
    std::fprintf(stderr, "cadenzo-site: cannot write the singer index into %s\n",
                 Utf8(*options->indexDir).c_str());
    return 1;
  }
  SiteServer server;
  AddCatalogueRoutes(server.Http(), catalogue);
  const TestRoutes testRoutes(server.Http());
  server.SetLatency(std::chrono::milliseconds(options->latencyMs));
  if (options->indexDir) {
    std::printf("cadenzo-site: the singer index is in %s\n", Utf8(*options->indexDir).c_str());
  }
  std::printf("cadenzo-site on http://%s:%d\n", options->host.c_str(), options->port);
  std::fflush(stdout);
  return server.Run(options->host, options->port) ? 0 : 1;
}
