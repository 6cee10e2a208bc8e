// The page on a school's network: kept by the browser for use without the network once
// visited, its levels fetched after the title is shown. Played in headless Chromium.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "web/page_driver.h"

namespace {

bool WaitFor(WebPage& page, const std::string& expression) {
  for (int waited = 0; waited < 20000; waited += 50) {
    if (Evaluate(page.browser, expression).boolean) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class WebNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
    if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
    PrepareDriver();
    folder = TempFolder();
    ASSERT_TRUE(PrepareWebPage(page, folder));
    for (int k = 1; k <= 4; ++k) WriteFixtureLevel(page.site + "/TAV" + std::to_string(k) + ".NBR", 1);
  }
  void TearDown() override {
    CloseWebPage(page);
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
  }
  void PlayToTheEnd() {
    WebClickIn(page, SuiteBox());
    WebType(page, "Lea");
    WebKey(page, "Enter");
    WebClickIn(page, LevelRowBox(1));
    WebClickIn(page, QuitBox());
    WebClickIn(page, ConfirmOkBox());
    WebClickIn(page, ResultsOkBox());
    EXPECT_TRUE(RunEnded(page));
  }

  std::string folder;
  WebPage page;
};

// Visited once, then the server stopped: the page reloads, plays, and starts a new run;
// the teacher's page opens too.
TEST_F(WebNetwork, ServerStoppedThePageStillLoadsAndPlays) {
  ASSERT_TRUE(LoadTav(page));
  ASSERT_TRUE(WaitFor(page, "navigator.serviceWorker.ready.then(r => !!r.active)"));
  ASSERT_TRUE(WaitFor(page, "caches.open('tav-site').then(c => c.keys()).then(k => k.length >= 17)"));
  const std::string prof = SiteAddress(page.server, "prof.html");
  StopSiteServer(page.server);
  ASSERT_TRUE(ReloadTav(page));
  PlayToTheEnd();
  ASSERT_TRUE(PressAndReload(page, "nouvelle")) << "a new run without the network";
  ASSERT_TRUE(Navigate(page.browser, prof));
  EXPECT_TRUE(WaitFor(page, "TavProf.state().ready")) << "the teacher's page without the network";
}

// The site kept by the browser does not hide the server's changes: levels replaced there
// are those of the next start.
TEST_F(WebNetwork, LevelsReplacedOnTheServerReachTheKeptSite) {
  ASSERT_TRUE(LoadTav(page));
  ASSERT_TRUE(WaitFor(page, "navigator.serviceWorker.ready.then(r => !!r.active)"));
  ASSERT_TRUE(ReloadTav(page));
  ASSERT_TRUE(Evaluate(page.browser, "!!navigator.serviceWorker.controller").boolean) << "the kept site answers";
  WriteFixtureLevel(page.site + "/TAV1.NBR", 3);
  // Later than the copy the browser holds by a whole second at least, as the server's dates
  // count: a file changed within the second of its last fetch is taken as unchanged.
  std::filesystem::last_write_time(page.site + "/TAV1.NBR", std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  ASSERT_TRUE(ReloadTav(page));
  EXPECT_EQ(Evaluate(page.browser, "Module.tavStorage.fetchLevels().then(() => FS.stat('/tav/TAV1.NBR').size)").Int(),
            3 * 4848);
}

// The title does not wait for the levels: they are asked for once it is shown, and are
// there when the pupil chooses one.
TEST_F(WebNetwork, LevelsAreFetchedAfterTheTitleIsShown) {
  ASSERT_TRUE(LoadTav(page));
  ASSERT_TRUE(WaitFor(page, "performance.getEntriesByType('resource').filter(e => /NBR$/.test(e.name)).length === 4"));
  const Json order = Evaluate(page.browser,
      "performance.getEntriesByType('resource').filter(e => /NBR$/.test(e.name)).map(e => e.fetchStart > TavPage.state().firstWaitMs)");
  ASSERT_EQ(order.items.size(), 4u);
  for (const Json& after : order.items) EXPECT_TRUE(after.boolean) << "a level asked for before the title";
  PlayToTheEnd();
}

}  // namespace

namespace {

// Every file the site serves must be kept for the page offline: a file added to the
// site and forgotten in the service worker's list would be missing at the first start
// without the network. The compressed copies beside each file are the server's alone.
TEST(WebOffline, TheServiceWorkerKeepsEveryFileOfTheSite) {
  const std::string site = BuiltSite();
  if (site.empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
  const std::string worker = ReadWholeFile(site + "/service_worker.js");
  ASSERT_FALSE(worker.empty());
  const std::string list = worker.substr(0, worker.find("];"));
  for (const auto& entry : std::filesystem::directory_iterator(site)) {
    const std::string name = entry.path().filename().string();
    const std::string ending = entry.path().extension().string();
    if (ending == ".gz" || ending == ".br" || name == "service_worker.js") continue;
    EXPECT_NE(list.find("'" + name + "'"), std::string::npos) << name << " is not kept for the page offline";
  }
}

}  // namespace
