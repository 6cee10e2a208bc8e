// The results log kept by the browser, whatever the pupils do with their tabs: two runs
// at once, a storage that is full, a page reloaded or closed in the middle of a level.
// Played in headless Chromium with trusted input, as the pupils play.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "platform/cp437.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "web/page_driver.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The run of that pupil in the log, from its header to the next header or the end.
std::string RunOf(const std::string& log, const std::string& name) {
  const std::string header = " " + name + std::string(7 - name.size(), ' ') + "Lundi";
  const size_t start = log.find(header);
  if (start == std::string::npos) return "";
  const size_t next = log.find("Lundi  le", start + header.size());
  const size_t end = next == std::string::npos ? log.size() : log.rfind("\r\n ", next);
  return log.substr(start, end - start);
}

bool IsWhole(const std::string& run) {
  return run.find(" Niveau 1 ") != std::string::npos && run.find("  Total :") != std::string::npos &&
         run.find("  SCORE :") != std::string::npos;
}

class WebStorage : public ::testing::Test {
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

  // Title, the name, level 1: the run is at its exercises.
  void StartRun(const std::string& name) {
    WebClickIn(page, SuiteBox());
    WebType(page, name);
    WebKey(page, "Enter");
    WebClickIn(page, LevelRowBox(1));
  }
  // Level 1 placed whole (its one object), then one view of level 2: a level is finished,
  // the next one under way.
  void FinishALevelAndBeginTheNext() {
    for (int level = 1; level <= 2; ++level) {
      ThumbView views[7];
      ReadThumbnails(ReadCanvas(page), views);
      for (int k = 1; k <= (level == 1 ? 6 : 1); ++k) {
        ASSERT_TRUE(views[k].code >= 2 && views[k].code <= 7) << "thumbnail " << k << " cannot be read";
        WebClickIn(page, ThumbBox(k));
        WebClickIn(page, PlaceBoxOf(views[k].code));
      }
      if (level == 1) WebClickIn(page, PromotionOkBox());
    }
  }
  void EndRun() {
    WebClickIn(page, QuitBox());
    WebClickIn(page, ConfirmOkBox());
    WebClickIn(page, ResultsOkBox());
    EXPECT_TRUE(RunEnded(page));
  }
  // The log as the teacher's page of this browser reads it, without the exercise page
  // being opened again.
  std::string StoredLog() {
    if (!OpenWebTab(page) || !Navigate(page.browser, SiteAddress(page.server, "prof.html"))) return "<no page>";
    return LogInThisTab();
  }
  // The same, read by the current tab's page.
  std::string LogInThisTab() {
    const Json text = Evaluate(page.browser,
        "TavLogStore.open().then(db => TavLogStore.readAll(db, '')).then(b => Array.from(b, c => (c + 256).toString(16).slice(1)).join(''))");
    std::string bytes;
    for (size_t i = 0; i + 1 < text.text.size(); i += 2) bytes += static_cast<char>(std::stoi(text.text.substr(i, 2), nullptr, 16));
    return bytes;
  }

  std::string folder;
  WebPage page;
};

// Two tabs at once, the one started first ending first, then last: every run whole.
TEST_F(WebStorage, TwoTabsInterleavedKeepEveryRun) {
  struct Order {
    const char* first;
    const char* second;
    bool firstEndsFirst;
  };
  const Order orders[] = {{"Ana", "Bob", true}, {"Cam", "Dan", false}};
  for (const Order& order : orders) {
    ASSERT_TRUE(OpenWebTab(page));
    const std::string aSession = page.browser.session, aTarget = page.browser.target;
    ASSERT_TRUE(LoadTav(page));
    StartRun(order.first);
    ASSERT_TRUE(OpenWebTab(page));
    const std::string bSession = page.browser.session, bTarget = page.browser.target;
    ASSERT_TRUE(LoadTav(page));
    StartRun(order.second);
    if (order.firstEndsFirst) UseWebTab(page, aSession, aTarget);
    EndRun();
    UseWebTab(page, order.firstEndsFirst ? bSession : aSession, order.firstEndsFirst ? bTarget : aTarget);
    EndRun();
    const std::string log = DownloadLog(page);
    const std::string ended1 = order.firstEndsFirst ? order.first : order.second;
    const std::string ended2 = order.firstEndsFirst ? order.second : order.first;
    EXPECT_TRUE(IsWhole(RunOf(log, ended1))) << ended1 << "'s run:\n" << Utf8(log);
    EXPECT_TRUE(IsWhole(RunOf(log, ended2))) << ended2 << "'s run:\n" << Utf8(log);
    EXPECT_LT(log.find(" " + ended1 + " "), log.find(" " + ended2 + " ")) << "in the order they ended";
    CloseTab(page.browser, aTarget);
    CloseTab(page.browser, bTarget);
  }
  const std::string log = StoredLog();
  EXPECT_EQ(Count(log, "  SCORE :"), 4u) << Utf8(log);
  for (const char* name : {"Ana", "Bob", "Cam", "Dan"}) EXPECT_EQ(Count(log, " " + std::string(name) + " "), 1u) << name;
}

// A storage that refuses to grow (a full disk, the site's quota used up): the program
// starts all the same, says that its log is not kept, and gives it at the end.
TEST_F(WebStorage, FullStorageStartsSaysSoAndOffersTheLog) {
  // The browser's answer to every write once the disk or the site's quota is full.
  AddStartScript(page.browser, "IDBObjectStore.prototype.put = function () {"
                               " throw new DOMException('plus de place', 'QuotaExceededError'); };");
  ASSERT_TRUE(LoadTav(page));
  StartRun("Lea");
  ASSERT_TRUE(WaitForText(page, "message",
            "Ce navigateur ne garde pas le journal TAV.BIL (stockage refusé ou plein) : "
            "téléchargez-le avant de fermer la page."));
  EndRun();
  ASSERT_FALSE(Evaluate(page.browser, "document.getElementById('fin-telecharger').hidden").boolean)
      << "the end offers the log";
  const std::string log = DownloadFile(page, "fin-telecharger", "TAV.BIL");
  EXPECT_TRUE(IsWhole(RunOf(log, "Lea"))) << Utf8(log);
}

// A storage that does not even open (refused, or never answering): the page starts all the
// same and says so, rather than staying on "Chargement de TAV…".
TEST_F(WebStorage, StorageThatNeverOpensStillStarts) {
  AddStartScript(page.browser, "IDBFactory.prototype.open = function () { return {}; };");
  ASSERT_TRUE(LoadTav(page));
  EXPECT_EQ(PageText(page, "message"),
            "Ce navigateur ne garde pas le journal TAV.BIL (stockage refusé ou plein) : "
            "téléchargez-le avant de fermer la page.");
  StartRun("Lea");
  EndRun();
  EXPECT_TRUE(IsWhole(RunOf(DownloadFile(page, "fin-telecharger", "TAV.BIL"), "Lea")));
  // The teacher's page waits no more than the exercise's, and says that nothing was cleared.
  ASSERT_TRUE(OpenTeacherPage(page));
  WebPressButton(page, "effacer-journal");
  EXPECT_TRUE(WaitForText(page, "message", "Ce navigateur n'a pas laissé effacer le journal (stockage refusé) : il est gardé."));
}

// The page reloaded, or its tab closed, in the middle of a level: the run ends as the
// desktop's window closed ends it, its level line, totals and score in the stored log.
TEST_F(WebStorage, LeavingMidLevelEndsTheRunWhole) {
  for (const bool reload : {true, false}) {
    SCOPED_TRACE(reload ? "reloaded" : "tab closed");
    ASSERT_TRUE(OpenWebTab(page));
    const std::string target = page.browser.target;
    const std::string name = reload ? "Rey" : "Tom";
    ASSERT_TRUE(LoadTav(page));
    StartRun(name);
    FinishALevelAndBeginTheNext();
    if (reload) {
      ASSERT_TRUE(ReloadTav(page));
    } else {
      ASSERT_TRUE(CloseTab(page.browser, target));
    }
    const std::string run = RunOf(StoredLog(), name);
    EXPECT_TRUE(IsWhole(run)) << Utf8(run);
    EXPECT_NE(run.find(" Niveau 2   Bon:   1  Mauvais:   0"), std::string::npos) << "the level under way\n" << Utf8(run);
    EXPECT_NE(run.find("  Total :   Bon:   7"), std::string::npos) << Utf8(run);
  }
}

// The browser closed in the middle of a level, then started again: the run is whole. A
// window closed by its user closes its tabs first, each running its page's handlers to
// their end, then the browser; DevTools' Browser.close alone ends the pages' processes
// without waiting for them, which no pupil's hand does.
TEST_F(WebStorage, BrowserClosedMidLevelKeepsTheRun) {
  ASSERT_TRUE(LoadTav(page));
  StartRun("Zoe");
  FinishALevelAndBeginTheNext();
  ASSERT_TRUE(CloseTab(page.browser, page.browser.target));
  StopBrowser(page.browser);
  ASSERT_TRUE(StartBrowser(page.browser, folder + "/profile", folder + "/downloads"));
  const std::string run = RunOf(StoredLog(), "Zoe");
  EXPECT_TRUE(IsWhole(run)) << Utf8(run);
  EXPECT_NE(run.find(" Niveau 2   Bon:   1"), std::string::npos) << Utf8(run);
}

// The program's end is no error: the console stays clean, so that a real one stands out.
TEST_F(WebStorage, ARunEndsWithoutAnUncaughtException) {
  ASSERT_TRUE(LoadTav(page));
  const size_t seen = page.browser.events.size();
  StartRun("Lea");
  EndRun();
  PumpEvents(page.browser, 500);
  for (size_t i = seen; i < page.browser.events.size(); ++i) {
    const Json& e = page.browser.events[i];
    EXPECT_NE(e["method"].text, "Runtime.exceptionThrown") << e["params"]["exceptionDetails"]["text"].text;
  }
}

// A browser that forgets everything when it closes, as Firefox does in a private window or
// when told never to remember history (it then has no service workers): the pupil is told,
// and the end of the run gives the log.
TEST_F(WebStorage, StorageThatWillNotLastIsSaidAndTheLogOffered) {
  AddStartScript(page.browser, "delete Navigator.prototype.serviceWorker;");
  ASSERT_TRUE(LoadTav(page));
  ASSERT_TRUE(WaitForText(page, "message",
                          "Ce navigateur efface tout à sa fermeture (navigation privée, ou historique jamais conservé) : "
                          "le journal TAV.BIL sera perdu. Téléchargez-le à la fin de chaque partie."));
  StartRun("Lea");
  EndRun();
  EXPECT_FALSE(Evaluate(page.browser, "document.getElementById('fin-telecharger').hidden").boolean);
  EXPECT_TRUE(IsWhole(RunOf(DownloadFile(page, "fin-telecharger", "TAV.BIL"), "Lea")));
}

// A private context of Chromium: the run is played and kept while the browser runs.
TEST_F(WebStorage, PrivateWindowPlaysAndKeepsTheLogWhileOpen) {
  ASSERT_TRUE(OpenWebTab(page, NewPrivateContext(page.browser)));
  ASSERT_TRUE(LoadTav(page));
  StartRun("Lea");
  EndRun();
  ASSERT_TRUE(ReloadTav(page));
  EXPECT_TRUE(IsWhole(RunOf(LogInThisTab(), "Lea")));
}

// What the page's earlier versions left in the browser: the log, the journal of a run cut
// short, the server's levels copied beside them. The log and the run are kept, the copies
// of the levels dropped.
TEST_F(WebStorage, AnEarlierVersionsStoreIsTakenOver) {
  WriteWholeFile(page.site + "/vide.html", "<!DOCTYPE html><title>vide</title>");
  ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "vide.html")));
  ASSERT_TRUE(Evaluate(page.browser, R"JS(new Promise((resolve) => {
    const request = indexedDB.open('/tav', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    request.onsuccess = () => {
      const bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
      const record = (text) => ({ timestamp: new Date(), mode: 33206, contents: bytes(text) });
      const tx = request.result.transaction(['FILE_DATA'], 'readwrite'), store = tx.objectStore('FILE_DATA');
      store.put(record(' Old    Lundi\r\n  SCORE :  50\r\n'), '/tav/TAV.BIL');
      store.put(record(' Cut    Lundi\r\n Niveau 1\r\n'), '/tav/TAV.BIL-0123456789abcdef.run');
      store.put(record('x'.repeat(4848)), '/tav/TAV1.NBR');
      tx.oncomplete = () => { request.result.close(); resolve(true); };
    };
  }))JS").boolean);
  ASSERT_TRUE(LoadTav(page));
  const std::string log = DownloadLog(page);
  EXPECT_EQ(log, " Old    Lundi\r\n  SCORE :  50\r\n Cut    Lundi\r\n Niveau 1\r\n");
  EXPECT_TRUE(Evaluate(page.browser, R"JS(new Promise((resolve) => {
    const request = indexedDB.open('/tav');
    request.onsuccess = () => {
      const get = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
      get.onsuccess = () => resolve(JSON.stringify(get.result) === '["/tav/TAV.BIL"]');
    };
  }))JS").boolean) << "only the log is left";
}

}  // namespace
