// cadenzo-get: the console program beside the window, on the same flows.
#include "get/get_run.h"
#include "get/program_paths.h"

int main(int argc, char** argv) {
  return cadenzo::CadenzoGet(cadenzo::CommandLineArguments(argc, argv),
                             cadenzo::SiteEndpoints::Built());
}
