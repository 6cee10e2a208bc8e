// A test that works in a fresh folder of its own: level files and the results log are
// looked for and written in the current folder, as the program does.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/headless.h"

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TempFolder();
    ASSERT_FALSE(folder_.empty());
    EnterFolder(folder_);
  }
  void TearDown() override {
    EnterFolder(std::filesystem::temp_directory_path().string());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string folder_;
};
