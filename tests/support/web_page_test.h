// A test of the program's web page in headless Chromium: a copy of the built site served
// from a fresh folder of the test's own, a browser on it, the driver prepared for reading
// the canvas. Skipped where no site is built or no Chromium is installed; the folder is
// kept when the test failed, for looking at.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "web/browser.h"
#include "web/page_driver.h"

class WebPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
    if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
    PrepareDriver();
    folder = TempFolder();
    ASSERT_TRUE(PrepareWebPage(page, folder));
  }
  void TearDown() override {
    CloseWebPage(page);
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
  }
  // Level files of the site served, of that many fixture objects each.
  void FixtureLevels(int l1, int l2, int l3, int l4) {
    const int counts[4] = {l1, l2, l3, l4};
    for (int k = 0; k < 4; ++k) WriteFixtureLevel(page.site + "/TAV" + std::to_string(k + 1) + ".NBR", counts[k]);
  }
  // Whether the base's SetUp left the page for the test's own set-up to go on with.
  bool PageReady() const { return !IsSkipped() && !HasFatalFailure(); }

  std::string folder;
  WebPage page;
};
