// The real program in its SDL window on a virtual X server, played with the X server's
// own input (xdotool) up to the middle of an object, then the desktop goes away: SIGTERM,
// SIGHUP, the X connection cut or the X server gone. The run ends as a confirmed Quit ends
// it, its level line, totals and score in the log, exit code 0. Skipped without Xvfb or
// xdotool.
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

namespace {

using namespace std::chrono_literals;

enum class End { Terminate, HangUp, WindowKilled, ServerGone };

struct EndCase {
  const char* what;
  End end;
};

void EndFromOutside(End end, pid_t tav, pid_t server, const Pupil& pupil) {
  switch (end) {
    case End::Terminate: ::kill(tav, SIGTERM); break;
    case End::HangUp: ::kill(tav, SIGHUP); break;  // a logout, a closed terminal
    case End::WindowKilled:  // the X server cuts the program's connection
      Xdotool(pupil.xdotool, pupil.display, {"search", "--name", "TAV", "windowkill", "%1"});
      break;
    case End::ServerGone: ::kill(server, SIGKILL); break;  // a thin client switched off
  }
}

// However the desktop goes away, the run ends as a window close ends it: its level line,
// totals and score in the log, exit code 0.
TEST(SdlClose, TheDesktopGoingAwayInTheMiddleOfAnObjectEndsTheRunWithItsResultsLogged) {
  const std::string xdotool = FindOnPath("xdotool");
  if (FindOnPath("Xvfb").empty() || xdotool.empty()) GTEST_SKIP() << "no Xvfb or no xdotool to play the window";
  const EndCase cases[] = {{"SIGTERM", End::Terminate},
                           {"SIGHUP", End::HangUp},
                           {"the window killed (xdotool windowkill)", End::WindowKilled},
                           {"the X server gone", End::ServerGone}};
  for (const EndCase& c : cases) {
    int display = -1;
    const pid_t server = StartXServer(display, "1024x768x24");
    if (server < 0) GTEST_SKIP() << "Xvfb did not start";
    const std::string folder = TempFolder();
    CopyBundledLevels(folder);
    const pid_t tav = StartWindowedTav(folder, display);
    ASSERT_GT(tav, 0);
    const Pupil pupil{xdotool, display};
    ASSERT_TRUE(Xdotool(xdotool, display, {"search", "--sync", "--name", "TAV"})) << "no window";
    std::this_thread::sleep_for(1s);
    pupil.Click(485, 370);  // the title screen's go-on
    pupil.Type("ELEVE");
    pupil.Key("Return");
    pupil.Click(88, 38);  // level 1 in the list
    // Three placements, right or wrong, of three thumbnails, each followed by the OK of
    // any box that may have opened.
    const int attempts[3][4] = {{428, 72, 162, 276}, {510, 72, 282, 276}, {592, 72, 402, 276}};
    for (const auto& a : attempts) {
      pupil.Click(a[0], a[1]);
      pupil.Click(a[2], a[3]);
      pupil.Click(340, 245);
    }
    EndFromOutside(c.end, tav, server, pupil);
    EXPECT_EQ(WaitForExit(tav, 20s), 0) << c.what << "\n" << ReadWholeFile(folder + "/stderr.txt");
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);

    const std::string log = ReadWholeFile(folder + "/TAV.BIL");
    std::vector<LogRun> runs;
    ASSERT_EQ(CheckResultsLog(log, &runs), "") << c.what << "\n" << log;
    ASSERT_EQ(runs.size(), 1u) << c.what << "\n" << log;
    EXPECT_EQ(runs[0].name, "ELEVE");
    EXPECT_TRUE(runs[0].complete) << c.what << "\n" << log;
    ASSERT_EQ(runs[0].levels.size(), 1u) << c.what << "\n" << log;
    EXPECT_EQ(runs[0].total.right + runs[0].total.wrong, 3)
        << c.what << ": the placements did not all reach the window\n" << log;
    RemoveFolder(folder);
  }
}

}  // namespace
