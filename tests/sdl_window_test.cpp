// The real window backend on a virtual X server, looked at from outside as the pupil sees
// it: the window appears once, already showing the title; full screen centres the picture
// and clicks still land where the pointer is; it sleeps while the pupil thinks and ends
// cleanly when the window is closed. Skipped where no Xvfb is installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "screen/graphics_startup.h"
#include "platform/surface/surface.h"
#include "support/headless.h"
#include "support/x_server.h"
#include "tools/measure/process_use.h"
#if TAV_HAVE_XPROBE
#include "tools/measure/x_probe.h"
#endif

namespace {

using namespace std::chrono_literals;

pid_t StartTav(const std::string& folder, int display, const std::map<std::string, std::string>& env = {}) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
  ::unsetenv("TAV_SCRIPT");
  ::unsetenv("TAV_NODISPLAY");
  if (env.count("TAV_SCALE") == 0) ::unsetenv("TAV_SCALE");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "none", 0);  // no sound device: the program runs silent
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

// Waits until the process has used no CPU for a whole second: the start-up is over.
bool WaitUntilSettled(pid_t pid) {
  long last = ProcessCpuTicks(pid);
  for (int quiet = 0, tries = 0; tries < 60; ++tries) {
    std::this_thread::sleep_for(250ms);
    const long now = ProcessCpuTicks(pid);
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
    const long before = ProcessCpuTicks(tav);
    std::this_thread::sleep_for(3s);
    const long used = ProcessCpuTicks(tav) - before;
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

// A machine without a sound card (a classroom's thin client, a server) is the common case:
// ALSA, which SDL tries, used to print a dozen "ALSA lib ..." lines on the terminal at each
// start. One line of the program's own says what is missing, no more.
TEST(SdlWindow, WithoutASoundDeviceTheTerminalGetsOneLineAtMost) {
  if (FindOnPath("Xvfb").empty()) GTEST_SKIP() << "no Xvfb to open a window on";
  int display = -1;
  const pid_t server = StartXServer(display, "1280x1024x24");
  if (server < 0) GTEST_SKIP() << "Xvfb did not start";
  const std::string folder = TempFolder();
  const pid_t tav = StartTav(folder, display, {{"SDL_AUDIODRIVER", "alsa"}});
  ASSERT_GT(tav, 0);
  EXPECT_TRUE(WaitUntilSettled(tav));
  ::kill(tav, SIGTERM);
  EXPECT_EQ(WaitExit(tav, 10s), 0);
  const std::string err = ReadWholeFile(folder + "/stderr.txt");
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_TRUE(err.empty() || err == "TAV : pas de son (aucun périphérique audio sur cette machine)\n") << err;
  ::kill(server, SIGTERM);
  WaitExit(server, 10s);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

#if TAV_HAVE_XPROBE

uint32_t Rgb(int colour) {
  const auto& c = Graph.palette[static_cast<size_t>(colour & 15)];
  return uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | uint32_t{c[2]};
}

// Points only the title screen has (the desktop, the panel's border and face, the Suite
// button), with the colours the program's own scheme gives them.
std::vector<XProbePoint> TitleProbes() {
  StartHeadless("");
  return {{50, 240, Rgb(ColorBackground)}, {100, 240, Rgb(ColorTitleBar)}, {300, 200, Rgb(ColorPanel)},
          {460, 366, Rgb(ColorFace)}};
}

// A virtual X server, the program on it and a connection that looks at its window; all
// ended when the test ends, even at a failed assertion.
struct ShownRun {
  pid_t server = -1;
  int display = -1;
  Display* x = nullptr;
  std::string folder;
  pid_t tav = -1;
  ~ShownRun();
};

bool StartServer(ShownRun& run, const char* screen, const char* withoutExtension = nullptr) {
  run.server = StartXServer(run.display, screen, withoutExtension);
  if (run.server < 0) return false;
  run.x = XProbeConnect(run.display);
  run.folder = TempFolder();
  return run.x != nullptr;
}

ShownRun::~ShownRun() {
  XProbeClose(x);
  if (tav > 0) {
    ::kill(tav, SIGTERM);
    WaitExit(tav, 10s);
  }
  if (server > 0) {
    ::kill(server, SIGTERM);
    WaitExit(server, 10s);
  }
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

// Looks at the first window mapped, again and again from its map on, until it shows the
// title, then watches one more second (30 s at most in all). How many looks saw the
// window without the title: the first look after the map must see it, however slowly this
// test or the program runs, since the picture is to be there from the moment the window
// appears. -1 if the title never came.
int LooksWithoutTitle(Display* x, const std::vector<XProbePoint>& title, XMapRecord& record) {
  int without = 0;
  bool seen = false;
  const auto end = std::chrono::steady_clock::now() + 30s;
  auto settled = end;
  while (std::chrono::steady_clock::now() < std::min(end, settled)) {
    XTakeWindowEvents(x, record);
    if (record.first != 0 && !seen) {
      seen = XWindowShows(x, record.first, title);
      if (seen) settled = std::chrono::steady_clock::now() + 1s;
      without += !seen;
    }
    std::this_thread::sleep_for(200us);
  }
  return seen ? without : -1;
}

TEST(SdlWindow, TheFirstWindowShownIsTheOneShowingTheTitleFromItsFirstFrame) {
  const std::vector<XProbePoint> title = TitleProbes();
  ShownRun run;
  if (!StartServer(run, "1280x1024x24")) GTEST_SKIP() << "no Xvfb to open a window on";
  XWatchTopLevelWindows(run.x);
  run.tav = StartTav(run.folder, run.display);
  XMapRecord watch;
  const int without = LooksWithoutTitle(run.x, title, watch);
  ASSERT_NE(watch.first, 0u) << "no window appeared: " << ReadWholeFile(run.folder + "/stderr.txt");
  EXPECT_EQ(XWindowTitle(run.x, watch.first).rfind("TAV", 0), 0u) << "the first window is not the program's";
  EXPECT_EQ(without, 0) << "the window was on the screen without its picture (-1: the title never came)";
  EXPECT_FALSE(watch.firstLost) << "the first window went away";
  EXPECT_EQ(watch.otherMaps, 0) << "another window appeared";
}

// Polls for up to five seconds.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

struct Shown {
  int scale;
  int left;
  int top;
};

// The picture's pixel (px, py) as the window shows it at that layout.
long PictureAt(Display* x, Window w, const Shown& at, int px, int py) {
  return XWindowPixel(x, w, at.left + px * at.scale, at.top + py * at.scale);
}

bool Placed(Display* x, Window w, int left, int top, int width, int height) {
  XWindowPlace place;
  return XWindowPlaceOf(x, w, place) && place.x == left && place.y == top && place.width == width &&
         place.height == height;
}

// Without a window manager, at 1920 x 1200.
void FullScreenAndBack(const char* withoutExtension) {
  const std::vector<XProbePoint> title = TitleProbes();
  const long background = Rgb(ColorBackground);
  ShownRun run;
  if (!StartServer(run, "1920x1200x24", withoutExtension)) GTEST_SKIP() << "no Xvfb to open a window on";
  run.tav = StartTav(run.folder, run.display);
  Window w = 0;
  ASSERT_TRUE(Eventually([&] { return (w = XFindShownWindow(run.x, "TAV")) != 0 && XWindowShows(run.x, w, title); }))
      << ReadWholeFile(run.folder + "/stderr.txt");
  XWindowPlace window;
  ASSERT_TRUE(XWindowPlaceOf(run.x, w, window));
  EXPECT_EQ(window.width, 1280) << "the largest whole factor that fits 1920 x 1200 is 2";

  XPressKeys(run.x, {"Alt_L", "Return"});
  ASSERT_TRUE(Eventually([&] { return Placed(run.x, w, 0, 0, 1920, 1200); })) << "not full screen";
  const Shown full{2, 320, 120};
  const auto titleShown = [&] {
    for (const XProbePoint& p : title) {
      if (PictureAt(run.x, w, full, p.x, p.y) != p.rgb) return false;
    }
    return true;
  };
  EXPECT_TRUE(Eventually(titleShown)) << "the title is not centred at factor 2";
  for (const auto& [cx, cy] : {std::pair{5, 5}, {1914, 5}, {319, 600}, {1600, 600}, {960, 119}, {960, 1081}}) {
    EXPECT_EQ(XWindowPixel(run.x, w, cx, cy), 0) << "not black around the picture at " << cx << "," << cy;
  }
  // Suite, at (485, 370) of the picture: the title panel gives way to the name entry, whose
  // box leaves (150, 120) on the bare desktop.
  XClickAt(run.x, w, full.left + 485 * full.scale, full.top + 370 * full.scale);
  EXPECT_TRUE(Eventually([&] { return PictureAt(run.x, w, full, 150, 120) == background; }))
      << "the click did not land on Suite";

  XPressKeys(run.x, {"Alt_L", "Return"});
  EXPECT_TRUE(Eventually([&] {
    XWindowPlace back;
    return XWindowPlaceOf(run.x, w, back) && back.width == 1280 && back.height == 960 &&
           PictureAt(run.x, w, Shown{2, 0, 0}, 150, 120) == background &&
           PictureAt(run.x, w, Shown{2, 0, 0}, 100, 240) == background;
  })) << "the second Alt+Enter did not bring the window back";
}

TEST(SdlWindow, FullScreenCentresThePictureAndClicksLandWhereThePointerIs) { FullScreenAndBack(nullptr); }

// The frames then go at their own size to the server, which scales them.
TEST(SdlWindow, FullScreenIsTheSameOnAServerThatSharesNoMemory) { FullScreenAndBack("MIT-SHM"); }

#endif  // TAV_HAVE_XPROBE

}  // namespace
