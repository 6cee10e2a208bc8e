// A test that plays the real program end to end through the driver, in a fresh folder of
// its own: the run, if one was started, is ended and the folder removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "support/level_fixture.h"

class TavRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareDriver();
    folder = TempFolder();
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    EndTavRun(run);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // Level files of the folder, of that many fixture objects each.
  void Levels(int l1, int l2, int l3, int l4) {
    const int counts[4] = {l1, l2, l3, l4};
    for (int k = 0; k < 4; ++k) WriteFixtureLevel(folder + "/TAV" + std::to_string(k + 1) + ".NBR", counts[k]);
  }
  std::string Err() const { return ReadWholeFile(folder + "/stderr.txt"); }

  std::string folder;
  TavRun run;
};
