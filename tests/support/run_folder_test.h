// A test that runs the real program in a fresh folder of its own, with small level files
// of two objects each; the folder is removed afterwards, whatever modes the test left.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "reliability_support.h"
#include "support/headless.h"
#include "support/level_fixture.h"

class RunFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    EnterFolder(folder);
    WriteFixtureLevels(2, 2, 2, 2);
  }
  void TearDown() override {
    EnterFolder("/");
    RemoveFolder(folder);
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  std::string folder;
};
