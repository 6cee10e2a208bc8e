#include "support/x_server.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

pid_t StartXServer(int& display, const char* screen) {
  const std::string number = ":" + std::to_string(300 + ::getpid() % 600);
  const std::string xvfb = FindOnPath("Xvfb");
  int fds[2];
  if (xvfb.empty() || ::pipe(fds) != 0) return -1;
  const pid_t server = ::fork();
  if (server == 0) {
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
    ::execl(xvfb.c_str(), xvfb.c_str(), number.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen,
            "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[1]);
  char text[16] = {};
  const ssize_t got = server > 0 ? ::read(fds[0], text, sizeof text - 1) : -1;
  ::close(fds[0]);
  display = got > 0 ? std::atoi(text) : -1;
  return got > 0 ? server : -1;
}
