#include "plain_curl_loop.h"

namespace cadenzo::bench {
namespace {

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

PlainCurlLoop::PlainCurlLoop() : curl_(curl_easy_init()) {
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body_);
}

PlainCurlLoop::~PlainCurlLoop() {
  curl_easy_cleanup(curl_);
}

void PlainCurlLoop::FetchAll(const std::string& root, const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    body_.clear();
    curl_easy_setopt(curl_, CURLOPT_URL, (root + target).c_str());
    curl_easy_perform(curl_);
  }
}

}  // namespace cadenzo::bench
