#include "throwaway_user.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>

#include "command.h"

namespace cadenzo::testing {
namespace {

namespace fs = std::filesystem;
constexpr std::chrono::seconds kAccountsLimit(30);

}  // namespace

ThrowawayUser::ThrowawayUser(fs::path home)
    : name_("cadenzo-check-" + std::to_string(::getpid())), home_(std::move(home)) {
  const CommandResult added = RunCommand({"useradd", "--system", "--no-create-home", "--home-dir",
                                          home_.string(), "--shell", "/usr/sbin/nologin", name_},
                                         kAccountsLimit);
  const passwd* account = added.exitCode == 0 ? ::getpwnam(name_.c_str()) : nullptr;
  if (account == nullptr) {
    failure_ = "useradd " + name_ + ": " + added.output;
    return;
  }
  uid_ = account->pw_uid;
  gid_ = account->pw_gid;
  // A scratch folder is root's alone until opened to others.
  fs::permissions(home_.parent_path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::create_directories(home_);
  Own(home_);
}

ThrowawayUser::~ThrowawayUser() {
  if (failure_.empty()) RunCommand({"userdel", name_}, kAccountsLimit);
}

void ThrowawayUser::Own(const fs::path& path) const {
  if (::chown(path.c_str(), uid_, gid_) != 0) {
    throw fs::filesystem_error("chown", path, std::error_code(errno, std::generic_category()));
  }
}

std::vector<std::string> ThrowawayUser::Running(const std::vector<std::string>& environment,
                                                const std::vector<std::string>& argv) const {
  std::vector<std::string> line = {"setpriv",
                                   "--reuid=" + std::to_string(uid_),
                                   "--regid=" + std::to_string(gid_),
                                   "--clear-groups",
                                   "env",
                                   "-i",
                                   "HOME=" + home_.string()};
  line.insert(line.end(), environment.begin(), environment.end());
  line.insert(line.end(), argv.begin(), argv.end());
  return line;
}

}  // namespace cadenzo::testing
