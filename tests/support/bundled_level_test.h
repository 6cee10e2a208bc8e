// A test of the exercise screens run in-process on the first object of the bundled level 1:
// the level file copied into a fresh folder the test works in, the level list's first row
// chosen before the test's own script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.h"
#include "app/run_state.h"
#include "e2e_driver.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "objects/level_file.h"
#include "platform/script/script.h"
#include "screen/desktop.h"
#include "support/headless.h"
#include "support/level_shots.h"

class BundledLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::filesystem::current_path().string();
    folder = TempFolder();
    std::error_code failed;
    std::filesystem::copy_file(std::string(TAV_BUILD_DIR) + "/levels/TAV1.NBR", folder + "/TAV1.NBR", failed);
    if (failed) GTEST_SKIP() << "the bundled levels are not built";
    EnterFolder(folder);
    StartHeadless("");
  }
  void TearDown() override {
    EnterFolder(home);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // The program's arguments after its name, then level 1 chosen; the exercises begin as
  // the main sequence begins them.
  void Begin(const std::vector<const char*>& args, const std::string& script) {
    StartHeadless(ClickLine(LevelRowBox(1)) + script);
    std::vector<const char*> argv{"tav"};
    argv.insert(argv.end(), args.begin(), args.end());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
    ScriptSetShotFolder(LevelShotFolder());
    MouseMode = true;
    GuideMode = GuideWanted();
    DrawDesktop();
    ASSERT_TRUE(ChooseLevel());
    StartWorkingTime();
    Points = 0;
  }
  // Where each view of the first object will be: the same start gives the same shuffle.
  int ThumbOf(int16_t code) {
    Begin({}, "");
    EXPECT_TRUE(ReadObject());
    for (int k = 1; k <= 6; ++k) {
      if (ObjectRecord.drawing[k + 1].viewCode == code) return k;
    }
    return 0;
  }
  std::string home, folder;
};
