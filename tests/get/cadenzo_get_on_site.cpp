// cadenzo-get against the site at the root its first argument names, for the
// tests that serve the catalogue on a port of their own; all the rest is the
// program's own.
#include "get/get_run.h"
#include "get/program_paths.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments = cadenzo::CommandLineArguments(argc, argv);
  if (arguments.empty()) return cadenzo::kStatusWrongCommand;
  const cadenzo::SiteEndpoints site{arguments.front()};
  arguments.erase(arguments.begin());
  return cadenzo::CadenzoGet(arguments, site);
}
