#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace cadenzo::bench {

// cadenzo-site in a process of its own, on a free port of 127.0.0.1, so that
// the site's work is no part of what a benchmark measures of the program.
class SiteProcess {
 public:
  // `options` are cadenzo-site's own, beside the port.
  explicit SiteProcess(const std::vector<std::string>& options);
  ~SiteProcess();
  SiteProcess(const SiteProcess&) = delete;
  SiteProcess& operator=(const SiteProcess&) = delete;

  bool Running() const { return pid_ > 0; }
  std::string Root() const;  // "http://127.0.0.1:PORT"

 private:
  int port_;
  pid_t pid_ = 0;
};

}  // namespace cadenzo::bench
