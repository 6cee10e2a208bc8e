/*
 * Starts the real program in a window on a given X display and sends it mouse and keyboard input
 * through xdotool. Each input is a separate xdotool process that is waited for, followed by a
 * fixed pause for the program to react. WaitForExit finally collects the program that
 * StartWindowedTav started.
 */
#include "support/x_pupil.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;

pid_t StartWindowedTav(const std::string& folder, int display, const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  // The parent returns at once with the child's pid, or -1 if the fork failed; what follows runs
  // in the child only.
  if (child != 0) return child;
  ::unsetenv("TAV_SCRIPT");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "none", 1);
  ::setenv("TAV_SCALE", "1", 1);  // window pixels are the program's pixels
  // The window system's libraries keep some memory to the end; the program's own is
  // checked by the in-process tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ::setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(), 1);
  // The folder is entered first, so that the relative name stderr.txt lands in it.
  if (::chdir(folder.c_str()) != 0 || std::freopen("stderr.txt", "w", stderr) == nullptr) _exit(127);
  std::vector<const char*> argv{TAV_BINARY};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  ::execv(TAV_BINARY, const_cast<char* const*>(argv.data()));
  _exit(127);
}

bool Xdotool(const std::string& xdotool, int display, const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    std::vector<const char*> argv{xdotool.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    ::execv(xdotool.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  // The test for child > 0 also keeps a failed fork from calling waitpid with -1, which would wait
  // for any child and could reap the running program.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Pupil::Click(int x, int y, const char* button) const {
  // %1 is the first window the search found, so x and y count from that window's corner, not the
  // screen's.
  Xdotool(xdotool, display, {"search", "--name", "TAV", "mousemove", "--window", "%1", std::to_string(x),
                             std::to_string(y)});
  std::this_thread::sleep_for(150ms);
  Xdotool(xdotool, display, {"click", button});
  std::this_thread::sleep_for(afterClick);
}

void Pupil::Type(const std::string& text) const {
  // The delay puts 120 ms between keystrokes.
  Xdotool(xdotool, display, {"type", "--delay", "120", text});
  std::this_thread::sleep_for(300ms);
}

void Pupil::Key(const std::string& name) const {
  Xdotool(xdotool, display, {"key", name});
  std::this_thread::sleep_for(600ms);
}

// Reaps the child, so its status can be had only once. The limit runs on the steady clock, which
// changes to the system time do not move.
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(10ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}
