// The teacher's page, prof.html, open in headless Chromium for one test, and what each
// of its tests waits on. Skipped where no site is built or no Chromium is installed.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/headless.h"
#include "web/page_driver.h"

class ProfPageTest : public ::testing::Test {
 protected:
  // timed: the page keeps its own running clock (a level's build is timed there);
  // waitMs: how long a condition is waited for by default.
  ProfPageTest(bool timed, int waitMs) : timed_(timed), waitMs_(waitMs) {}
  void SetUp() override {
    if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
    if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
    folder = TempFolder();
    ASSERT_TRUE(timed_ ? PrepareTimedWebPage(page, folder) : PrepareWebPage(page, folder));
    ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "prof.html")));
    ASSERT_TRUE(WaitFor("TavProf.state().ready"));
  }
  void TearDown() override {
    CloseWebPage(page);
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
  }
  bool WaitFor(const std::string& condition, int ms = -1) {
    if (ms < 0) ms = waitMs_;
    for (int waited = 0; waited < ms; waited += 20) {
      if (Evaluate(page.browser, condition).boolean) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the page never had " << condition;
    return false;
  }
  std::string folder;
  WebPage page;

 private:
  bool timed_;
  int waitMs_;
};
