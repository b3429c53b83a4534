// cadenzo-get: the console program beside the window, on the same flows.
#include "app/running_mark.h"
#include "get/get_run.h"
#include "get/program_paths.h"

int main(int argc, char** argv) {
  cadenzo::MarkRunning();
  return cadenzo::CadenzoGet(cadenzo::CommandLineArguments(argc, argv),
                             cadenzo::SiteEndpoints::Built());
}
