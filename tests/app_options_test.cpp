/*
 * Checks how the command line and the mouse settle the run's options, how design coordinates round
 * to pixels, and which files count as present. The option tests hand a made-up argument list to
 * SetCommandLine and then ask DetectMouseMode, LabelsWanted, GuideWanted and ContrastWanted; the
 * list has to be set first, because the answers depend on the last one given. The file tests work
 * in a temporary folder made before and removed after each of them, and one asks its question from
 * a child process with fewer rights.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/design_space.h"
#include "app/options.h"
#include "platform/input_state.h"
#include "platform/script/script.h"
#include "support/headless.h"
#include "support/ordinary_user.h"

namespace {

struct OptionCase {
  std::vector<const char*> args;  // after the program name
  bool mousePresent;
  bool mouseMode;
  bool labels;
  // Values are matched by position, so a row that expects contrast must write guided out too: in
  // {{"contraste"}, true, true, true, false, true} the fourth flag is guided and the fifth
  // contrast.
  bool guided = false;
  bool contrast = false;
};

// Example: in {"c", "contraste", "sans"} the word contraste drops out, c is first and turns mouse
// mode off, and sans moves up to second place and turns the labels off.
const OptionCase OptionCases[] = {
    {{}, true, true, true},
    {{}, false, false, true},
    {{"c"}, true, false, true},
    {{"C"}, true, false, true},
    {{"c"}, false, false, true},
    {{"c", "sans"}, true, false, false},
    {{"C", "SANS"}, true, false, false},
    {{"c", "SANS"}, true, false, false},
    {{"c", "Sans"}, true, false, true},
    {{"c", "x"}, true, false, true},
    {{"sans"}, true, true, false},
    {{"SANS"}, true, true, false},
    {{"sans"}, false, false, false},
    {{"sans", "c"}, true, true, false},
    {{"SANS", "anything"}, true, true, false},
    {{"x", "sans"}, true, true, true},  // sans counts second only after c
    {{"x", "c"}, true, true, true},
    {{"Sans"}, true, true, true},       // mixed case is no option
    {{"-c"}, true, true, true},
    {{"/c"}, true, true, true},
    {{"cc"}, true, true, true},
    {{"c "}, true, true, true},
    {{"x", "y", "c"}, true, true, true},  // a third argument is never looked at
    {{"c", "y", "sans"}, true, false, true},
    // "guide" anywhere, and the others read as if it were not there.
    {{"guide"}, true, true, true, true},
    {{"GUIDE"}, true, true, true, true},
    {{"guide", "c", "sans"}, true, false, false, true},
    {{"c", "guide", "sans"}, true, false, false, true},
    {{"c", "sans", "guide"}, true, false, false, true},
    {{"sans", "guide"}, true, true, false, true},
    {{"guide", "x", "y", "c"}, true, true, true, true},
    {{"Guide"}, true, true, true, false},
    {{"-guide"}, true, true, true, false},
    {{"guidé"}, true, true, true, false},
    // contraste anywhere, c and sans judged around it as without it
    {{"contraste"}, true, true, true, false, true},
    {{"CONTRASTE"}, true, true, true, false, true},
    {{"contraste", "c", "sans"}, true, false, false, false, true},
    {{"c", "contraste", "sans"}, true, false, false, false, true},
    {{"c", "sans", "contraste"}, true, false, false, false, true},
    {{"sans", "contraste"}, true, true, false, false, true},
    {{"contraste", "sans", "c"}, true, true, false, false, true},
    {{"x", "contraste", "c"}, true, true, true, false, true},
    {{"x", "y", "contraste"}, true, true, true, false, true},
    {{"Contraste"}, true, true, true, false, false},
    {{"contrast"}, true, true, true, false, false},
    {{"contraste", "contraste"}, false, false, true, false, true},
    // both free options together, anywhere, c and sans still judged around them
    {{"guide", "contraste", "c", "sans"}, true, false, false, true, true},
    {{"c", "contraste", "sans", "guide"}, true, false, false, true, true},
    {{"contraste", "sans", "guide"}, true, true, false, true, true},
};

TEST(Options, TableOfArguments) {
  for (const OptionCase& c : OptionCases) {
    std::vector<const char*> argv{"tav"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string("\"") + a + "\" ";
    ResetPlatform();
    InputReset();
    // Set after InputReset, so that the reset cannot overwrite the value the row asks for.
    Input.mousePresent = c.mousePresent;
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(DetectMouseMode(), c.mouseMode) << shown << "mouse " << c.mousePresent;
    EXPECT_EQ(LabelsWanted(), c.labels) << shown;
    EXPECT_EQ(GuideWanted(), c.guided) << shown;
    EXPECT_EQ(ContrastWanted(), c.contrast) << shown;
    EXPECT_FALSE(Input.driverRunning) << "the driver runs only around the detection";
  }
}

// All four options are switched away from their defaults first, so an argument that survived the
// reset would fail its own line.
TEST(Options, ResetForgetsTheArguments) {
  const char* argv[] = {"tav", "c", "sans", "guide", "contraste"};
  SetCommandLine(5, argv);
  ResetOptionsState();
  InputReset();
  EXPECT_TRUE(DetectMouseMode());
  EXPECT_TRUE(LabelsWanted());
  EXPECT_FALSE(GuideWanted());
  EXPECT_FALSE(ContrastWanted());
}

// Two shapes of absence: a null entry within the count, and a null list with a count of zero.
TEST(Options, NullArgumentsAreAbsent) {
  const char* argv[] = {"tav", nullptr};
  SetCommandLine(2, argv);
  InputReset();
  EXPECT_TRUE(DetectMouseMode());
  SetCommandLine(0, nullptr);
  EXPECT_TRUE(LabelsWanted());
}

// The halves tell the rounding rules apart: rounding to even would turn 24.5 into 24, and adding a
// half and taking the floor would turn -2.5 into -2.
TEST(DesignSpace, RoundsHalvesAwayFromZero) {
  const struct {
    double v;
    int16_t pixel;
  } cases[] = {{24.5, 25}, {-2.5, -3}, {2.5, 3}, {88.0, 88}, {24.49, 24}, {-0.4, 0}, {639.5, 640}};
  for (const auto& c : cases) {
    EXPECT_EQ(PixelX(c.v), c.pixel) << c.v;
    EXPECT_EQ(PixelY(c.v), c.pixel) << c.v;
  }
}

class FileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = TempFolder(); }
  void TearDown() override {
    // The error_code overload reports a failed removal here instead of throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

TEST_F(FileExistsTest, OnlyAReadableFileExists) {
  WriteWholeFile(folder + "/TAV1.NBR", "x");
  std::filesystem::create_directory(folder + "/dir");
  EXPECT_TRUE(FileExists(folder + "/TAV1.NBR"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(folder + "/TAV2.NBR"));
  EXPECT_FALSE(FileExists(folder + "/dir"));
  EXPECT_FALSE(FileExists(folder + "/missing/TAV1.NBR"));
  // Reading the content back shows that asking for the file did not truncate it.
  EXPECT_EQ(ReadWholeFile(folder + "/TAV1.NBR"), "x") << "the test neither reads nor writes the file";
}

// Level files are only read: a file the pupil may not write exists, one the pupil may
// not read does not. The superuser may read and write any file whatever its mode, so
// there the test asks from an unprivileged child process.
TEST_F(FileExistsTest, ReadOnlyFileExistsForAnOrdinaryUser) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string name = folder + "/TAV1.NBR";
  WriteWholeFile(name, "log");
  ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
  const std::string unreadable = folder + "/TAV2.NBR";
  WriteWholeFile(unreadable, "level");
  // Mode 0200 lets the owner write but not read, so a check for mere existence would wrongly
  // accept this file.
  ASSERT_EQ(::chmod(unreadable.c_str(), 0200), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reports by exit code, since a failed expectation would be recorded only in its own
    // copy of the test state. _exit skips the exit handlers and stream flushing inherited from the
    // parent.
    if (!BecomeOrdinaryUser()) _exit(2);
    if (!FileExists(name)) _exit(1);
    _exit(FileExists(unreadable) ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so a child killed by a signal has to
  // fail here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: the read-only file counted as absent; 2: could not drop privileges; 3: the unreadable one as present";
}

}  // namespace
