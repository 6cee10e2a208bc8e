// The real window backend on a virtual X server: it must sleep while the pupil thinks and
// end cleanly when the window is closed. Skipped where no Xvfb is installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/headless.h"
#include "support/x_server.h"

namespace {

using namespace std::chrono_literals;

pid_t StartTav(const std::string& folder, int display) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::unsetenv("TAV_SCRIPT");
  ::unsetenv("TAV_NODISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "none", 1);  // no sound device: the program runs silent
  // The window system's own libraries keep some allocations to the very end of the
  // process; under the leak checker they would be taken for the program's. The program's
  // own memory is checked by the in-process tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ::setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(), 1);
  if (::chdir(folder.c_str()) != 0) _exit(127);
  std::freopen("stdout.txt", "w", stdout);
  std::freopen("stderr.txt", "w", stderr);
  ::execl(TAV_BINARY, TAV_BINARY, static_cast<char*>(nullptr));
  _exit(127);
}

// User and system CPU time of a process, in clock ticks; -1 once it is gone.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int k = 3; k <= 15 && fields >> field; ++k) {
    if (k == 3 && field == "Z") return -1;  // ended, not yet reaped
    if (k == 14) utime = std::atol(field.c_str());
    if (k == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

// Waits until the process has used no CPU for a whole second: the start-up is over.
bool WaitUntilSettled(pid_t pid) {
  long last = CpuTicks(pid);
  for (int quiet = 0, tries = 0; tries < 60; ++tries) {
    std::this_thread::sleep_for(250ms);
    const long now = CpuTicks(pid);
    if (now < 0) return false;
    quiet = now == last ? quiet + 1 : 0;
    if (quiet >= 4) return true;
    last = now;
  }
  return false;
}

// The exit code, or -1 when it had to be killed. A process is waited for once: after that
// its number may already belong to another.
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done < 0) return -1;
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(10ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

TEST(SdlWindow, WaitsAtTheTitleWithoutBurningACoreAndEndsCleanlyWhenClosed) {
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb to open a window on";
  int display = -1;
  const pid_t server = StartXServer(display, "1280x1024x24");
  if (server < 0) GTEST_SKIP() << "Xvfb did not start";
  const std::string folder = TempFolder();
  const pid_t tav = StartTav(folder, display);
  ASSERT_GT(tav, 0);
  const bool settled = WaitUntilSettled(tav);
  EXPECT_TRUE(settled) << "the program kept busy or ended: " << ReadWholeFile(folder + "/stdout.txt")
                       << ReadWholeFile(folder + "/stderr.txt");
  if (settled) {
    const long before = CpuTicks(tav);
    std::this_thread::sleep_for(3s);
    const long used = CpuTicks(tav) - before;
    EXPECT_LE(used, 6 * ::sysconf(_SC_CLK_TCK) / 100) << "more than 2 % of a core while waiting";
  }
  // The signal reaches the program as the window's close request.
  ::kill(tav, SIGTERM);
  EXPECT_EQ(WaitExit(tav, 10s), 0);

  ::kill(server, SIGTERM);
  WaitExit(server, 10s);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
