/*
 * Starts Xvfb for a test and learns from it which display it serves. StartXServer finds the
 * program, forks and hands the child the write end of a pipe, then blocks until a whole line
 * arrives or the pipe closes.
 */
#include "support/x_server.h"

#include <unistd.h>

#include <cerrno>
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

namespace {

// Xvfb writes the display number and its newline in two writes, and ends at once if the
// second finds the pipe closed: the reader must take the whole line before closing.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (line.size() < 16) {
    const ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || c == '\n') break;
    line += c;
  }
  // A line ended by end of file or by the 16-character limit gives "", so half a number is not
  // taken for a display.
  return c == '\n' ? line : "";
}

}  // namespace

pid_t StartXServer(int& display, const char* screen, const char* withoutExtension) {
  // The number lies between 300 and 899: process 1234 asks for display 334.
  const std::string number = ":" + std::to_string(300 + ::getpid() % 600);
  const std::string xvfb = FindOnPath("Xvfb");
  int fds[2];
  if (xvfb.empty() || ::pipe(fds) != 0) return -1;
  const pid_t server = ::fork();
  if (server == 0) {
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
    // With no extension to leave out, this null pointer already ends execl's argument list.
    const char* off = withoutExtension != nullptr ? "-extension" : nullptr;
    ::execl(xvfb.c_str(), xvfb.c_str(), number.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen,
            "-nolisten", "tcp", off, withoutExtension, static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[1]);
  // This process has closed its own write end by now, so a server that dies early gives end of
  // file here and not an endless wait.
  const std::string line = server > 0 ? ReadLine(fds[0]) : "";
  ::close(fds[0]);
  display = line.empty() ? -1 : std::atoi(line.c_str());
  return display >= 0 ? server : -1;
}
