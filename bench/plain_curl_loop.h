#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace cadenzo::bench {

// What a flow is measured against: a bare libcurl client that fetches the same
// URLs one after another on one reused connection and does nothing with the
// pages.
class PlainCurlLoop {
 public:
  PlainCurlLoop();
  ~PlainCurlLoop();
  PlainCurlLoop(const PlainCurlLoop&) = delete;
  PlainCurlLoop& operator=(const PlainCurlLoop&) = delete;

  // Fetches `root` followed by each of `targets`, in order.
  void FetchAll(const std::string& root, const std::vector<std::string>& targets);

 private:
  CURL* curl_;
  std::string body_;
};

}  // namespace cadenzo::bench
