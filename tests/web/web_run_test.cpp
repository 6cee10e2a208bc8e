// The program's web page in headless Chromium, played with trusted input events, and
// checked against the desktop program: the same inputs give the same screens, pixel for
// pixel, and the same results log, byte for byte.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "web/page_driver.h"

namespace {

int Differences(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

class WebRun : public ::testing::Test {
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
  void FixtureLevels(int l1, int l2, int l3, int l4) {
    const int counts[4] = {l1, l2, l3, l4};
    for (int k = 0; k < 4; ++k) WriteFixtureLevel(page.site + "/TAV" + std::to_string(k + 1) + ".NBR", counts[k]);
  }
  // The desktop program's screen after the same inputs, in a folder of its own with the
  // same level files.
  std::vector<int> DesktopScreen(const std::vector<std::string>& args = {}) {
    const std::string desk = folder + "/desktop-" + std::to_string(++desktopRuns);
    std::filesystem::create_directories(desk);
    for (int k = 1; k <= 4; ++k) {
      const std::string name = "/TAV" + std::to_string(k) + ".NBR";
      std::filesystem::copy_file(page.site + name, desk + name);
    }
    RunTav(desk, page.script + "shot screen\n", args);
    return ReadShotFile(desk + "/screen.png");
  }
  void ExpectSameAsDesktop(const std::string& what, const std::vector<std::string>& args = {}) {
    const std::vector<int> web = ReadCanvas(page);
    ASSERT_FALSE(web.empty()) << what;
    EXPECT_EQ(Differences(web, DesktopScreen(args)), 0) << what << " differs from the desktop's";
  }

  // With TAV_WEB_SHOTS set, the whole page as NAME.png there (docs/web is made so).
  void KeepScreenshot(const std::string& name) {
    const char* shots = std::getenv("TAV_WEB_SHOTS");
    if (shots == nullptr || *shots == '\0') return;
    EXPECT_TRUE(SavePageScreenshot(page, std::string(shots) + "/" + name + ".png"));
  }

  std::string folder;
  WebPage page;
  int desktopRuns = 0;
};

TEST_F(WebRun, TitleScreenAsOnTheDesktop) {
  ASSERT_TRUE(LoadTav(page));
  ExpectSameAsDesktop("the title screen");
  KeepScreenshot("title");
}

}  // namespace
