#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless.h"

namespace {

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

size_t CountLines(const std::string& text) {
  size_t lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

class MainSequence : public ::testing::Test {
 protected:
  void SetUp() override { folder = TempFolder(); }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string Out() const { return ReadWholeFile(folder + "/stdout.txt"); }
  std::string Err() const { return ReadWholeFile(folder + "/stderr.txt"); }
  std::string folder;
};

TEST_F(MainSequence, NoDisplayIsAGraphicsErrorWithCodeOne) {
  EXPECT_EQ(RunTav(folder, "click 20 14\n", {}, {{"TAV_NODISPLAY", "1"}}), 1);
  EXPECT_NE(Out().find("erreur graphique n°"), std::string::npos) << Out();
  EXPECT_FALSE(Exists(folder + "/TAV.BIL"));
}

TEST_F(MainSequence, ScriptThatRunsOutEndsWithCodeThree) {
  EXPECT_EQ(RunTav(folder, "shot a\n", {}), 3);
  EXPECT_TRUE(Exists(folder + "/a.png"));
  EXPECT_TRUE(Exists(folder + "/end.png"));
  EXPECT_NE(Err().find("script ended"), std::string::npos) << Err();
}

TEST_F(MainSequence, QuitAtTitleEndsAtOnceWithoutLog) {
  EXPECT_EQ(RunTav(folder, "click 20 14\n", {}), 0) << Err();
  EXPECT_FALSE(Exists(folder + "/TAV.BIL"));
  EXPECT_FALSE(Exists(folder + "/end.png")) << "the program waited for more input";
  EXPECT_EQ(Out(), "");
}

TEST_F(MainSequence, QuitAtTitleInKeyboardMode) {
  // From (400, 420) seven Home and seven Page Up steps reach (10, 10), on Quit.
  std::string script;
  for (int i = 0; i < 7; ++i) script += "key Home\nkey PageUp\n";
  script += "key Enter\n";
  EXPECT_EQ(RunTav(folder, script, {"c"}), 0) << Err();
  EXPECT_FALSE(Exists(folder + "/TAV.BIL"));
}

// On the level screen with the list closed only Quit and the level button answer; Quit
// there ends the run with the log holding only the header of the name entry.
TEST_F(MainSequence, QuitOnTheLevelScreenKeepsOnlyTheHeader) {
  const std::string script =
      "click 485 370\n"        // Suite
      "type ELEVE\nkey Enter\n"
      "click 88 14\n"          // the level button closes the list: no level
      "click 300 300\n"        // ignored
      "click 88 14\n"          // opens the list again
      "shot list\n"
      "click 88 14\n"          // and closes it
      "click 20 14\n";         // Quit
  EXPECT_EQ(RunTav(folder, script, {}), 0) << Err();
  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  EXPECT_EQ(CountLines(log), 2u) << log;
  EXPECT_EQ(log.rfind(" ELEVE    ", 0), 0u) << log;
  EXPECT_TRUE(Exists(folder + "/list.png")) << "the level button did not open the list again";
  EXPECT_FALSE(Exists(folder + "/end.png"));
}

TEST_F(MainSequence, ConfirmedQuitDuringAnExerciseShowsTheResultsAndClosesTheLog) {
  std::filesystem::copy_file(std::string(TAV_BUILD_DIR) + "/levels/TAV1.NBR", folder + "/TAV1.NBR");
  const std::string script =
      "click 485 370\ntype ELEVE\nkey Enter\n"
      "click 88 38\n"    // level 1
      "click 20 14\n"    // Quit
      "click 265 235\n"  // OK in the confirmation
      "shot results\n"
      "click 330 377\n"; // OK under the results
  EXPECT_EQ(RunTav(folder, script, {}), 0) << Err();
  EXPECT_TRUE(Exists(folder + "/results.png"));
  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  EXPECT_NE(log.find(" Niveau 1   Bon:"), std::string::npos) << log;
  EXPECT_NE(log.find("  Total :   Bon:"), std::string::npos) << log;
  EXPECT_EQ(log.size() >= 80 ? log.substr(log.size() - 80) : "", std::string(78, '\xC4') + "\r\n");
  EXPECT_FALSE(Exists(folder + "/end.png"));
}

// The real window backend, run without any display to open.
int RunWithoutDisplay(const std::string& folder) {
  const std::string out = folder + "/stdout.txt";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "TAV_SCRIPT", "TAV_NODISPLAY"}) {
      ::unsetenv(name);
    }
    if (::chdir(folder.c_str()) != 0 || std::freopen(out.c_str(), "w", stdout) == nullptr) _exit(127);
    ::execl(TAV_BINARY, TAV_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int waited = 0; waited < 30000; waited += 10) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    ::usleep(10000);
  }
  ::kill(child, SIGKILL);  // it opened something and waits for a pupil who is not there
  ::waitpid(child, nullptr, 0);
  return -2;
}

TEST_F(MainSequence, WindowBackendWithoutDisplayIsAGraphicsError) {
  EXPECT_EQ(RunWithoutDisplay(folder), 1);
  EXPECT_NE(Out().find("erreur graphique n°"), std::string::npos) << Out();
}

}  // namespace
