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
#include "support/x_pupil.h"
#include "support/x_server.h"

#ifdef TAV_HAVE_XPROBE
#include "tools/measure/x_probe.h"

namespace {

using namespace std::chrono_literals;

// Pixels that differ between two pictures of the window inside a rectangle.
int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int x1, int y1, int x2, int y2) {
  if (a.size() != b.size() || a.empty()) return -1;
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += a[static_cast<size_t>(y * width + x)] != b[static_cast<size_t>(y * width + x)];
  return n;
}

TEST(SdlGuided, TheRightButtonAndAWrongPlacementExplainInTheWindow) {
  const std::string xdotool = FindOnPath("xdotool");
  if (FindOnPath("Xvfb").empty() || xdotool.empty()) GTEST_SKIP() << "no Xvfb or no xdotool to play the window";
  int display = -1;
  const pid_t server = StartXServer(display, "1024x768x24");
  if (server < 0) GTEST_SKIP() << "Xvfb did not start";
  const std::string folder = TempFolder();
  CopyBundledLevels(folder);
  const pid_t tav = StartWindowedTav(folder, display, {"guide"});
  ASSERT_GT(tav, 0);
  // Half a second after each click, for the guided mode's arrows and boxes to be drawn.
  const Pupil pupil{xdotool, display, 500ms};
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
