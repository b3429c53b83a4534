#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace cadenzo::testing {

// A system user of its own for one test, whose home is `home` (made here,
// its parent left reachable); removed when this goes. Needs root.
class ThrowawayUser {
 public:
  explicit ThrowawayUser(std::filesystem::path home);
  ~ThrowawayUser();
  ThrowawayUser(const ThrowawayUser&) = delete;
  ThrowawayUser& operator=(const ThrowawayUser&) = delete;

  // Empty when the user was made; else why not.
  const std::string& Failure() const { return failure_; }
  const std::filesystem::path& Home() const { return home_; }
  // Hands a file or folder made by root over to this user.
  void Own(const std::filesystem::path& path) const;
  // The command line that runs `argv` as this user with only `environment`
  // and HOME set.
  std::vector<std::string> Running(const std::vector<std::string>& environment,
                                   const std::vector<std::string>& argv) const;

 private:
  std::string name_;
  std::filesystem::path home_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::string failure_;
};

}  // namespace cadenzo::testing
