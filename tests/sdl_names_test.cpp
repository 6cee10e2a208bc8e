// A French first name typed into the real window, as keys reach it from the X server:
// letters of the keymap, a dead key composing the next one, a letter the code page lacks.
// The log holds it in code page 437, and tav-bilan gives it back in UTF-8. Skipped
// without Xvfb or xdotool.
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "reliability_support.h"
#include "support/headless.h"
#include "support/x_pupil.h"
#include "support/x_server.h"

namespace {

using namespace std::chrono_literals;

int RunBilan(const std::string& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder + "' && '" + std::string(TAV_BILAN_BINARY) + "' " + arguments +
                              " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SdlNames, AnAccentedNameTypedInTheWindowReachesTheLogAndTheClassTable) {
  const std::string xdotool = FindOnPath("xdotool");
  if (FindOnPath("Xvfb").empty() || xdotool.empty()) GTEST_SKIP() << "no Xvfb or no xdotool to play the window";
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
  pupil.Type("Zoé Ma");
  pupil.Key("dead_diaeresis");
  pupil.Key("e");
  pupil.Key("oslash");  // no byte for it in the code page: refused as a digit is
  pupil.Type("l");
  pupil.Key("Return");
  std::this_thread::sleep_for(1s);
  ::kill(tav, SIGTERM);
  EXPECT_EQ(WaitForExit(tav, 20s), 0) << ReadWholeFile(folder + "/stderr.txt");
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);

  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  EXPECT_EQ(log.rfind(" Zo\x82 Ma\x89l    ", 0), 0u) << log;
  ASSERT_EQ(RunBilan(folder, "--csv b.csv --html b.html TAV.BIL"), 0) << ReadWholeFile(folder + "/err.txt");
  EXPECT_NE(ReadWholeFile(folder + "/b.csv").find("\nZoé Maël;"), std::string::npos) << ReadWholeFile(folder + "/b.csv");
  EXPECT_NE(ReadWholeFile(folder + "/b.html").find(">Zoé Maël<"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "");
  RemoveFolder(folder);
}

}  // namespace
