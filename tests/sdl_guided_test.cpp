// The guided mode in the real program's SDL window on a virtual X server, played with the
// X server's own input (xdotool): the right button on a thumbnail shows the arrow on the
// perspective, a wrong placement opens its box over the thumbnails, and the run, closed,
// is in the log marked as guided. Skipped without Xvfb or xdotool.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "reliability_support.h"
#include "support/headless.h"
#include "support/x_server.h"

#ifdef TAV_HAVE_XPROBE
#include "tools/measure/x_probe.h"

namespace {

using namespace std::chrono_literals;

pid_t StartGuidedTav(const std::string& folder, int display) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::unsetenv("TAV_SCRIPT");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "none", 1);
  ::setenv("TAV_SCALE", "1", 1);  // window pixels are the program's pixels
  const char* asan = std::getenv("ASAN_OPTIONS");
  ::setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(), 1);
  if (::chdir(folder.c_str()) != 0 || std::freopen("stderr.txt", "w", stderr) == nullptr) _exit(127);
  ::execl(TAV_BINARY, TAV_BINARY, "guide", static_cast<char*>(nullptr));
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
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Pupil {
  std::string xdotool;
  int display;
  void Click(int x, int y, const char* button = "1") const {
    Xdotool(xdotool, display, {"search", "--name", "TAV", "mousemove", "--window", "%1", std::to_string(x),
                               std::to_string(y)});
    std::this_thread::sleep_for(150ms);
    Xdotool(xdotool, display, {"click", button});
    std::this_thread::sleep_for(500ms);
  }
  void Type(const std::string& text) const {
    Xdotool(xdotool, display, {"type", "--delay", "120", text});
    std::this_thread::sleep_for(300ms);
  }
  void Key(const std::string& name) const {
    Xdotool(xdotool, display, {"key", name});
    std::this_thread::sleep_for(600ms);
  }
};

// Pixels that differ between two pictures of the window inside a rectangle.
int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int x1, int y1, int x2, int y2) {
  if (a.size() != b.size() || a.empty()) return -1;
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += a[static_cast<size_t>(y * width + x)] != b[static_cast<size_t>(y * width + x)];
  return n;
}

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

TEST(SdlGuided, TheRightButtonAndAWrongPlacementExplainInTheWindow) {
  const std::string xdotool = FindOnPath("xdotool");
  if (FindOnPath("Xvfb").empty() || xdotool.empty()) GTEST_SKIP() << "no Xvfb or no xdotool to play the window";
  int display = -1;
  const pid_t server = StartXServer(display, "1024x768x24");
  if (server < 0) GTEST_SKIP() << "Xvfb did not start";
  const std::string folder = TempFolder();
  CopyBundledLevels(folder);
  const pid_t tav = StartGuidedTav(folder, display);
  ASSERT_GT(tav, 0);
  const Pupil pupil{xdotool, display};
  ASSERT_TRUE(Xdotool(xdotool, display, {"search", "--sync", "--name", "TAV"})) << "no window";
  std::this_thread::sleep_for(1s);
  Display* x = XProbeConnect(display);
  ASSERT_NE(x, nullptr);
  pupil.Click(485, 370);  // the title screen's go-on
  pupil.Type("ELEVE");
  pupil.Key("Return");
  pupil.Click(88, 38);  // level 1 in the list
  const Window window = XFindShownWindow(x, "TAV");
  ASSERT_NE(window, 0u);
  int width = 0, height = 0;
  const std::vector<uint32_t> before = XWindowImage(x, window, width, height);
  ASSERT_GE(width, 640);

  pupil.Click(428, 72, "3");  // the right button on the first thumbnail
  const std::vector<uint32_t> arrow = XWindowImage(x, window, width, height);
  EXPECT_GT(Changed(before, arrow, width, 10, 37, 174, 199), 200) << "no arrow on the perspective";
  EXPECT_EQ(Changed(before, arrow, width, 388, 35, 630, 185), 0) << "the right button chose a view";
  pupil.Click(200, 90);  // any point puts the perspective back
  EXPECT_EQ(Changed(before, XWindowImage(x, window, width, height), width, 10, 37, 174, 199), 0);

  // The place on the left of the front view is wrong for all views but one: with the first
  // two thumbnails, one of them is wrong there, and its box covers the thumbnails.
  bool boxSeen = false;
  for (const int thumbX : {428, 510}) {
    pupil.Click(thumbX, 72);
    pupil.Click(162, 276);
    std::this_thread::sleep_for(2s);  // the low tone, then the right place blinks before the box
    const std::vector<uint32_t> now = XWindowImage(x, window, width, height);
    if (Changed(before, now, width, 400, 36, 610, 60) > 3000) {
      boxSeen = true;
      break;
    }
  }
  EXPECT_TRUE(boxSeen) << "no box after a wrong placement";
  ::kill(tav, SIGTERM);
  EXPECT_EQ(WaitForExit(tav, 20s), 0) << ReadWholeFile(folder + "/stderr.txt");
  XProbeClose(x);
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);

  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  std::vector<LogRun> runs;
  ASSERT_EQ(CheckResultsLog(log, &runs), "") << log;
  ASSERT_EQ(runs.size(), 1u) << log;
  EXPECT_TRUE(runs[0].guided) << log;
  EXPECT_TRUE(runs[0].complete) << log;
  RemoveFolder(folder);
}

}  // namespace
#endif
