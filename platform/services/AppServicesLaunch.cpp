// Opening an address on the desktop: xdg-open, started without a shell and reaped later.
#include "platform/services/AppServices.h"

#include "platform/base/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace nook {

// Waits for each known child by its own pid without blocking, so children started elsewhere keep
// their status. waitpid() returns 0 while one still runs, and it stays listed; ECHILD means there
// is nothing left to collect, so the pid is dropped.
void AppServices::reapChildren() {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    pid_t done = ::waitpid(*it, &status, WNOHANG);
    if (done == *it || (done < 0 && errno == ECHILD)) {
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
}

bool AppServices::launch(const std::string& url) {
  if (config_.recordUrls) {
    opened_.push_back(url);
    log::info("open URL: " + url);
    return true;
  }
  // argv needs writable char pointers, hence the copies.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp() returns the error number itself and need not set errno.
  if (rc != 0) {
    log::warn("open URL: cannot start xdg-open for " + url + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace nook
