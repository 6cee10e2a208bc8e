// The program's web page in headless Chromium, played with trusted input events, and
// checked against the desktop program: the same inputs give the same screens, pixel for
// pixel, and the same results log, byte for byte.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "platform/cp437.h"
#include "app/run_state.h"
#include "screen/graphics_startup.h"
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

// Title, a name, Enter: the log's header is written when the name is taken.
void EnterName(WebPage& page, const std::string& name) {
  WebClickIn(page, SuiteBox());
  WebType(page, name);
  WebKey(page, "Enter");
}

struct Hands;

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
  // A folder for the desktop program, with the page's level files.
  std::string DesktopFolder() {
    const std::string desk = folder + "/desktop-" + std::to_string(++desktopRuns);
    std::filesystem::create_directories(desk);
    for (int k = 1; k <= 4; ++k) {
      const std::string name = "/TAV" + std::to_string(k) + ".NBR";
      std::filesystem::copy_file(page.site + name, desk + name);
    }
    return desk;
  }
  // The desktop program's screen after the same inputs.
  std::vector<int> DesktopScreen(const std::vector<std::string>& args = {}) {
    const std::string desk = DesktopFolder();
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

  void PlayBoth(Hands& onPage, const std::string& query, const std::vector<std::string>& args);

  std::string folder;
  WebPage page;
  int desktopRuns = 0;
  std::string bothLog;  // the page's, downloaded by PlayBoth
  std::vector<std::string> bothTones;  // the page's, heard in PlayBoth
};

// Some view code other than the given one, for a wrong placement.
int OtherCode(int code) { return code == 7 ? 2 : code + 1; }

// A pupil's hands on either program: the page in the browser, or the desktop program
// reading its script from a pipe.
struct Hands {
  virtual ~Hands() = default;
  virtual void Click(const HitBox& box) = 0;
  virtual void Type(const std::string& utf8) = 0;
  virtual void Key(const std::string& name) = 0;
  virtual std::vector<int> Look(const std::string& name) = 0;
  // The same with the keyboard pointer, if any, moved to the same spot whatever the run.
  virtual std::vector<int> LookParked(const std::string& name) = 0;
  // The pupil looks on for a while: the page's run, which takes real time, then lasts the
  // whole second that the score counts at least by its last object, as the desktop's
  // virtual clock does with the program's own waits (a run faster than that scores 0).
  virtual void Linger() {}
};

struct PageHands : Hands {
  WebPage& page;
  explicit PageHands(WebPage& p) : page(p) {}
  void Click(const HitBox& box) override { WebClickIn(page, box); }
  void Type(const std::string& utf8) override { WebType(page, utf8); }
  void Key(const std::string& name) override { WebKey(page, name); }
  std::vector<int> Look(const std::string&) override { return ReadCanvas(page); }
  void Linger() override { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }
  std::vector<int> LookParked(const std::string&) override {
    if (page.keyboard) {
      for (int k = 0; k < 12; ++k) WebKey(page, "Home");
      for (int k = 0; k < 9; ++k) WebKey(page, "PageUp");
    }
    return ReadCanvas(page);
  }
};

// The desktop's virtual clock starts at 09:00:00 as the page's stopped clock reads, and
// moves on only by the program's own waits: the whole run stays within the minute and the
// seconds that the log and the score count.
struct DesktopHands : Hands {
  TavRun& run;
  explicit DesktopHands(TavRun& r) : run(r) {}
  void Click(const HitBox& box) override { ClickIn(run, box); }
  // A letter the code page lacks never reaches the program, and a script cannot name it.
  void Type(const std::string& utf8) override {
    if (Cp(utf8).find('?') == std::string::npos) SendScript(run, "type " + utf8 + "\n");
  }
  void Key(const std::string& name) override { SendScript(run, "key " + name + "\n"); }
  std::vector<int> Look(const std::string& name) override { return TakeShot(run, name); }
  std::vector<int> LookParked(const std::string& name) override { return LookAt(run, name); }
};

using Screens = std::map<std::string, std::vector<int>>;

void PlaceRemaining(Hands& hands, const std::string& name) {
  ThumbView views[7];
  ReadThumbnails(hands.Look(name), views);
  for (int k = 1; k <= 6; ++k) {
    if (views[k].used) continue;
    ASSERT_TRUE(views[k].code >= 2 && views[k].code <= 7) << "thumbnail " << k << " cannot be read";
    hands.Click(ThumbBox(k));
    hands.Click(PlaceBoxOf(views[k].code));
  }
}

// Title, a name (its accented letter taken, a letter the code page lacks refused), the
// introduction, level 1 with one wrong placement, a promotion, level 2, Quit confirmed,
// the results: the screens on the way.
Screens PlayRun(Hands& hands) {
  Screens seen;
  seen["title"] = hands.Look("title");
  hands.Click(SuiteBox());
  seen["name"] = hands.Look("name");
  hands.Type("Zo");
  seen["letters"] = hands.Look("letters");
  hands.Type("é");
  seen["accent"] = hands.Look("accent");
  hands.Type("ø");
  seen["refused"] = hands.Look("refused");
  hands.Key("Enter");
  seen["introduction"] = hands.Look("introduction");
  hands.Click(LevelRowBox(1));
  ThumbView views[7];
  ReadThumbnails(hands.Look("object"), views);
  hands.Click(ThumbBox(1));
  hands.Click(PlaceBoxOf(OtherCode(views[1].code)));
  PlaceRemaining(hands, "level1");
  seen["promotion"] = hands.LookParked("promotion");
  hands.Click(PromotionOkBox());
  hands.Linger();
  PlaceRemaining(hands, "level2");
  hands.Click(PromotionOkBox());
  hands.Click(QuitBox());
  hands.Click(ConfirmOkBox());
  seen["results"] = hands.LookParked("results");
  hands.Click(ResultsOkBox());
  return seen;
}

std::vector<std::string> TonesHeard(WebPage& page) {
  std::vector<std::string> tones;
  const Json heard = Evaluate(page.browser, "window.tavTones.map(t => t.type + ' ' + t.hz + ' ' + t.ms)");
  for (const Json& t : heard.items) tones.push_back(t.text);
  return tones;
}

// "square 900 35", the length at least the one asked for: the browser's timers may come
// late on a loaded machine, never early. Short stays shorter than the long tone's 400 ms.
bool ToneNear(const std::string& heard, int hz, int ms) {
  const std::string head = "square " + std::to_string(hz) + " ";
  if (heard.rfind(head, 0) != 0) return false;
  const int length = std::atoi(heard.c_str() + head.size());
  return length >= ms && length < ms + 300;
}

// A tablet without a keyboard: its own keyboard, brought up by the page's button, types.
TEST_F(WebRun, TabletKeyboardTypesTheName) {
  FixtureLevels(1, 1, 1, 1);
  Call(page.browser, "Emulation.setTouchEmulationEnabled", "{\"enabled\":true,\"maxTouchPoints\":5}");
  Call(page.browser, "Emulation.setDeviceMetricsOverride",
       "{\"width\":1024,\"height\":768,\"deviceScaleFactor\":1,\"mobile\":true}");
  ASSERT_TRUE(LoadTav(page));
  WebClickIn(page, SuiteBox());
  const std::string suite = page.script;
  const std::vector<int> empty = ReadCanvas(page);
  WebPressButton(page, "clavier");
  ASSERT_EQ(Evaluate(page.browser, "document.activeElement.id").text, "saisie");
  // Some keyboards send an accented letter as the letter and its accent apart.
  Call(page.browser, "Input.insertText", "{\"text\":\"Le\\u0301o\"}");
  WebKey(page, "Backspace");
  Call(page.browser, "Input.insertText", "{\"text\":\"a\"}");
  ASSERT_TRUE(WaitIdle(page));
  page.script = suite + "type Léa\n";
  ExpectSameAsDesktop("the name typed on the tablet");
  EXPECT_GT(Differences(empty, ReadCanvas(page)), 0);
  KeepScreenshot("tablet");
  WebKey(page, "Enter");
  page.script = suite + "type Léa\nkey Enter\n";
  ExpectSameAsDesktop("the level list");
}

// The exercise screen but for the thumbnails, whose order is drawn at random.
// `ignored` is a further area left out of the comparison.
int DifferencesBesideThumbnails(const std::vector<int>& a, const std::vector<int>& b, const HitBox& ignored = {-1, -1, -1, -1}) {
  int n = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      bool inThumb = x >= ignored.x1 && x <= ignored.x2 && y >= ignored.y1 && y <= ignored.y2;
      for (int k = 1; k <= 6; ++k) {
        const HitBox t = ThumbBox(k);
        inThumb = inThumb || (x >= t.x1 && x <= t.x2 && y >= t.y1 && y <= t.y2);
      }
      n += !inThumb && ShotPixel(a, x, y) != ShotPixel(b, x, y);
    }
  }
  return n;
}

struct TouchHands : PageHands {
  explicit TouchHands(WebPage& p) : PageHands(p) {}
  void Click(const HitBox& box) override {
    int x = 0, y = 0;
    if (ClickPoint(box, x, y)) WebTapAt(page, x, y);
  }
};

// The whole run on the page with these hands, then on the desktop program with the given
// arguments: the same screens, the same log.
void WebRun::PlayBoth(Hands& onPage, const std::string& query, const std::vector<std::string>& args) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page, query));
  const Screens web = PlayRun(onPage);
  EXPECT_TRUE(RunEnded(page)) << "the run ends with the results";
  bothTones = TonesHeard(page);
  bothLog = DownloadLog(page);
  const std::string& log = bothLog;

  const std::string desk = DesktopFolder();
  TavRun run;
  ASSERT_TRUE(StartTavRun(run, desk, args));
  DesktopHands onDesktop(run);
  const Screens desktop = PlayRun(onDesktop);
  EXPECT_EQ(WaitTavEnd(run), 0);
  for (const char* name : {"title", "name", "letters", "accent", "refused", "introduction"}) {
    EXPECT_EQ(Differences(web.at(name), desktop.at(name)), 0) << "the " << name << " screen differs from the desktop's";
  }
  // The thumbnails' order is drawn at random, from a seed the two clocks may not share.
  // The page's clock stands still while the desktop's virtual one runs on with the
  // program's own waits (it cannot be set back), so the promotion box's judgement of the
  // pupil's speed, its first line, may differ; the log, in whole minutes, may not.
  const HitBox promotionJudgement = {217, 185, 433, 203};
  EXPECT_EQ(DifferencesBesideThumbnails(web.at("promotion"), desktop.at("promotion"), promotionJudgement), 0)
      << "the promotion screen differs from the desktop's";
  EXPECT_EQ(DifferencesBesideThumbnails(web.at("results"), desktop.at("results")), 0)
      << "the results screen differs from the desktop's";
  EXPECT_GT(Differences(web.at("name"), web.at("letters")), 0) << "the letters are shown";
  EXPECT_GT(Differences(web.at("letters"), web.at("accent")), 0) << "the accented letter is shown";
  EXPECT_EQ(Differences(web.at("accent"), web.at("refused")), 0) << "the letter outside the code page is refused";
  EXPECT_EQ(log, ReadWholeFile(desk + "/TAV.BIL")) << "the downloaded log is the desktop's, byte for byte";
  EXPECT_NE(log.find(" Zo\x82    Lundi  le  9/3/2026"), std::string::npos) << Utf8(log);
}

TEST_F(WebRun, WholeRunWithTheMouseAsOnTheDesktop) {
  PageHands hands(page);
  PlayBoth(hands, "", {});
  const std::vector<std::string>& tones = bothTones;
  ASSERT_EQ(tones.size(), 13u);
  EXPECT_TRUE(ToneNear(tones[0], 80, 400)) << tones[0];
  for (size_t k = 1; k < tones.size(); ++k) EXPECT_TRUE(ToneNear(tones[k], 900, 35)) << tones[k];
}

TEST_F(WebRun, WholeRunInKeyboardModeAsOnTheDesktop) {
  PageHands hands(page);
  PlayBoth(hands, "c", {"c"});
}

TEST_F(WebRun, WholeRunByTouchAsOnTheDesktop) {
  TouchHands hands(page);
  PlayBoth(hands, "", {});
}

// The levels beside the page as the build puts them: the bundled ones.
TEST_F(WebRun, BundledLevelsPlayFromTheServer) {
  ASSERT_TRUE(LoadTav(page));
  KeepScreenshot("title");
  EnterName(page, "Lea");
  const std::vector<int> list = ReadCanvas(page);
  WebClickIn(page, LevelRowBox(1));
  const std::vector<int> object = ReadCanvas(page);
  KeepScreenshot("exercise");
  int drawn = 0;
  for (int k = 1; k <= 6; ++k) {
    const HitBox t = ThumbBox(k);
    drawn += CountInShot(object, ColorThumbLines, t.x1, t.y1, t.x2, t.y2) > 20;
  }
  EXPECT_EQ(drawn, 6) << "every thumbnail shows a view";
  WebClickIn(page, ThumbBox(1));
  WebClickIn(page, QuitBox());
  WebClickIn(page, ConfirmOkBox());
  KeepScreenshot("results");
  WebClickIn(page, ResultsOkBox());
  EXPECT_TRUE(RunEnded(page));
}

TEST_F(WebRun, OptionsFromTheAddressAsOnTheCommandLine) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page, "c&sans"));
  EnterName(page, "Lea");
  WebClickIn(page, LevelRowBox(1));
  const std::vector<int> web = ReadCanvas(page);
  const std::vector<int> without = DesktopScreen({"c", "sans"});
  const std::vector<int> with = DesktopScreen({"c"});
  EXPECT_EQ(DifferencesBesideThumbnails(web, without), 0) << "keyboard mode without the labels";
  EXPECT_GT(DifferencesBesideThumbnails(web, with), 0) << "the labels are left out";
}

// The guided mode from the address: the arrow of a right click (the page keeps the
// browser's own menu away), then a wrong placement's box with the right place marked.
// The page shuffles the views its own way, so these are looked for, not compared.
TEST_F(WebRun, GuidedModeFromTheAddressAsOnTheCommandLine) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page, "guide&sans"));
  EnterName(page, "Lea");
  WebClickIn(page, LevelRowBox(1));
  int x = 0, y = 0;
  ASSERT_TRUE(ClickPoint(ThumbBox(2), x, y));
  WebRightClickAt(page, x, y);
  const std::vector<int> arrow = ReadCanvas(page);
  EXPECT_GT(CountInShot(arrow, ColorSelection, 10, 37, 174, 199), 200) << "no arrow on the perspective";
  WebClickAt(page, 200, 90);
  EXPECT_EQ(CountInShot(ReadCanvas(page), ColorSelection, 10, 37, 174, 199), 0) << "the arrow stayed";
  ThumbView views[7];
  ReadThumbnails(ReadCanvas(page), views);
  ASSERT_GE(views[1].code, 2);
  WebClickIn(page, ThumbBox(1));
  WebClickIn(page, PlaceBoxOf(OtherCode(views[1].code)));
  const std::vector<int> box = ReadCanvas(page);
  const HitBox right = PlaceBoxOf(views[1].code);
  EXPECT_GT(CountInShot(box, ColorSelection, right.x1, right.y1, right.x2, right.y2), 500) << "the right place unmarked";
  // The box's title bar, over the thumbnails.
  EXPECT_GT(CountInShot(box, ColorTitleBar, ThumbLeft[1] + 15, ThumbTop[1] + 3, ThumbLeft[1] + 220, ThumbTop[1] + 25), 2000);
  KeepScreenshot("guided");
}

// ?contraste as the desktop's contraste, with c and sans around it: its face grey is no
// colour of the usual scheme, which the canvas is read with.
TEST_F(WebRun, ContrastFromTheAddressAsOnTheCommandLine) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page, "c&contraste&sans"));
  EnterName(page, "Zoé");
  WebClickIn(page, LevelRowBox(1));
  const std::vector<int> web = ReadCanvas(page);
  EXPECT_EQ(DifferencesBesideThumbnails(web, DesktopScreen({"c", "contraste", "sans"})), 0);
  EXPECT_GT(std::count(web.begin(), web.end(), -1), 10000) << "the colours are the usual ones";
  EXPECT_GT(DifferencesBesideThumbnails(web, DesktopScreen({"c", "contraste"})), 0) << "the labels are left out";
  // All four words at once: the last one given still reaches the program.
  ASSERT_TRUE(LoadTav(page, "c&sans&guide&contraste"));
  EnterName(page, "Zoé");
  WebClickIn(page, LevelRowBox(1));
  EXPECT_EQ(DifferencesBesideThumbnails(ReadCanvas(page), DesktopScreen({"c", "sans", "guide", "contraste"})), 0);
}

TEST_F(WebRun, NewRunAfterTheEnd) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page));
  const std::vector<int> title = ReadCanvas(page);
  WebClickIn(page, QuitBox());  // at the title, Quit ends the run at once
  ASSERT_TRUE(RunEnded(page));
  KeepScreenshot("end");
  ASSERT_TRUE(PressAndReload(page, "nouvelle"));
  EXPECT_EQ(Differences(ReadCanvas(page), title), 0) << "a new run starts at the title";
}

// Without a mouse: the run's end is left with the keyboard too.
TEST_F(WebRun, NewRunWithTheKeyboard) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page, "c"));
  WebClickIn(page, QuitBox());
  ASSERT_TRUE(RunEnded(page));
  ASSERT_EQ(Evaluate(page.browser, "document.activeElement.id").text, "nouvelle");
  const size_t seen = page.browser.events.size();
  WebKey(page, "Enter");
  ASSERT_TRUE(WaitForLoad(page.browser, seen) && WaitIdle(page));
  EXPECT_FALSE(RunEnded(page));
}

TEST_F(WebRun, LogKeptAcrossReloadsAndRunsThenCleared) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page));
  EnterName(page, "Lea");
  // The tab reloaded in the middle of the run: what was written is there.
  ASSERT_TRUE(ReloadTav(page));
  EXPECT_NE(DownloadLog(page).find(" Lea    Lundi"), std::string::npos);
  EnterName(page, "Tom");
  WebClickIn(page, LevelRowBox(1));
  WebClickIn(page, QuitBox());
  WebClickIn(page, ConfirmOkBox());
  WebClickIn(page, ResultsOkBox());
  ASSERT_TRUE(RunEnded(page));
  ASSERT_TRUE(ReloadTav(page));
  const std::string log = DownloadLog(page);
  const size_t lea = log.find(" Lea    Lundi"), tom = log.find(" Tom    Lundi");
  ASSERT_NE(lea, std::string::npos) << log;
  ASSERT_NE(tom, std::string::npos) << Utf8(log);
  EXPECT_LT(lea, tom) << "runs are appended in their order";
  EXPECT_NE(log.find("  SCORE :", tom), std::string::npos) << "the second run is whole";

  // Emptied from the teacher's page, after one confirmation.
  ASSERT_TRUE(OpenTeacherPage(page));
  page.browser.acceptDialogs = false;
  WebPressButton(page, "effacer-journal");
  EXPECT_EQ(DownloadLog(page), log) << "a refused confirmation keeps the log";
  ASSERT_TRUE(OpenTeacherPage(page));
  page.browser.acceptDialogs = true;
  WebPressButton(page, "effacer-journal");
  ASSERT_TRUE(WaitForText(page, "message", "Le journal TAV.BIL a été effacé."));
  ASSERT_TRUE(LoadTav(page));
  EXPECT_EQ(Evaluate(page.browser, "Module.tavStorage.logBytes().then(function (b) { return b.length; })").Int(), 0) << "the exercise starts on an empty log";
  EnterName(page, "Zoé");
  ASSERT_TRUE(ReloadTav(page));  // the run left: its lines go to the log at the next start
  const std::string after = DownloadLog(page);
  EXPECT_EQ(after.rfind(" Zo\x82    Lundi", 0), 0u) << "cleared, the next run starts the log: " << Utf8(after);
}

// The exercise page is the pupil's: no button of it empties the log or changes the
// levels; a discreet link leads to the teacher's page, where they are.
TEST_F(WebRun, ThePupilsPageHoldsNoTeachersAction) {
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(LoadTav(page));
  const std::string shown =
      "Array.from(document.querySelectorAll('button, a, input')).filter(function (e) { return e.offsetParent !== null"
      " && e.id !== 'saisie'; }).map(function (e) { return e.textContent.trim(); }).join('|')";
  EXPECT_EQ(Evaluate(page.browser, shown).text, "Plein écran|Espace de l'enseignant");
  for (const char* id : {"telecharger", "effacer", "charger", "oublier", "fichiers"})
    EXPECT_FALSE(Evaluate(page.browser, std::string("!!document.getElementById('") + id + "')").boolean) << id;
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('fin').hidden && !!document.getElementById('nouvelle')").boolean);
  const size_t seen = page.browser.events.size();
  WebPressButton(page, "enseignant");
  ASSERT_TRUE(WaitForLoad(page.browser, seen));
  EXPECT_NE(Evaluate(page.browser, "location.pathname").text.find("prof.html"), std::string::npos);
}

// A run started on level 1: its first object's views are the fixture's bars.
bool FixtureObjectShown(WebPage& page) {
  EnterName(page, "Lea");
  WebClickIn(page, LevelRowBox(1));
  ThumbView views[7];
  ReadThumbnails(ReadCanvas(page), views);
  for (int k = 1; k <= 6; ++k) {
    if (views[k].code < 2 || views[k].code > 7) return false;
  }
  return true;
}

// Levels that the teacher chose on the machine, on the teacher's page: kept by the
// browser for the exercise until forgotten there.
TEST_F(WebRun, TeachersOwnLevelsLoadPlayAndAreForgotten) {
  ASSERT_TRUE(OpenTeacherPage(page));
  EXPECT_EQ(PageText(page, "niveaux"), "Niveaux du serveur");
  std::vector<std::string> files;
  for (int k = 1; k <= 4; ++k) {
    files.push_back(folder + "/TAV" + std::to_string(k) + ".NBR");
    WriteFixtureLevel(files.back(), 1);
  }
  ASSERT_TRUE(ChooseFiles(page, "fichiers", files));
  ASSERT_TRUE(WaitForText(page, "niveaux", "Niveaux de l'enseignant gardés dans ce navigateur : TAV1.NBR, TAV2.NBR, TAV3.NBR, TAV4.NBR"));
  ASSERT_TRUE(LoadTav(page));
  EXPECT_TRUE(FixtureObjectShown(page)) << "the teacher's object is shown";

  ASSERT_TRUE(OpenTeacherPage(page));
  EXPECT_EQ(PageText(page, "niveaux"), "Niveaux de l'enseignant gardés dans ce navigateur : TAV1.NBR, TAV2.NBR, TAV3.NBR, TAV4.NBR");
  WebPressButton(page, "oublier");
  ASSERT_TRUE(WaitForText(page, "niveaux", "Niveaux du serveur"));
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('oublier').hidden").boolean);
  ASSERT_TRUE(LoadTav(page));
  EXPECT_FALSE(Evaluate(page.browser, "FS.analyzePath('/tav-enseignant/TAV1.NBR').exists").boolean);
}

// A file of another name is refused, and nothing is kept.
TEST_F(WebRun, TeachersLevelsOfAnotherNameAreRefused) {
  ASSERT_TRUE(OpenTeacherPage(page));
  WriteFixtureLevel(folder + "/niveau.nbr", 1);
  ASSERT_TRUE(ChooseFiles(page, "fichiers", {folder + "/niveau.nbr"}));
  ASSERT_TRUE(WaitForText(page, "message", "Fichiers refusés : niveau.nbr. Les niveaux se nomment TAV1.NBR à TAV4.NBR."));
  EXPECT_EQ(PageText(page, "niveaux"), "Niveaux du serveur");
}

TEST_F(WebRun, LevelFilesReplacedOnTheServerAreTakenAtTheNextStart) {
  ASSERT_TRUE(LoadTav(page));
  FixtureLevels(1, 1, 1, 1);
  ASSERT_TRUE(ReloadTav(page));
  EXPECT_TRUE(FixtureObjectShown(page)) << "the new object is shown";
}

TEST_F(WebRun, ABrowserThatCannotRunTheProgramSaysSo) {
  AddStartScript(page.browser, "delete window.WebAssembly;");
  ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "index.html")));
  EXPECT_EQ(PageText(page, "message"),
            "Ce navigateur ne peut pas faire fonctionner TAV : il ne connaît pas WebAssembly. "
            "Utilisez une version récente de Firefox, Chrome, Edge ou Safari.");
}

// Opened as a file, not from a server: browsers refuse such a page its program's code.
TEST_F(WebRun, APageOpenedAsAFileSaysToUseAServer) {
  ASSERT_TRUE(Navigate(page.browser, "file://" + page.site + "/index.html"));
  const std::string message = PageText(page, "message");
  EXPECT_EQ(message.rfind("TAV n'a pas pu démarrer", 0), 0u) << message;
  EXPECT_NE(message.find("Ouvrez la page par un serveur web, pas comme un fichier."), std::string::npos) << message;
}

TEST_F(WebRun, DamagedLevelFileShowsTheDesktopsReadError) {
  FixtureLevels(2, 1, 1, 1);
  std::string bytes = FixtureLevelBytes(2);
  SetVisibleCount(bytes, 0, 3, 500);
  SetVisibleCount(bytes, 1, 3, 500);
  WriteWholeFile(page.site + "/TAV1.NBR", bytes);
  ASSERT_TRUE(LoadTav(page));
  EnterName(page, "Lea");
  const std::vector<int> list = ReadCanvas(page);
  ExpectSameAsDesktop("the level list");
  WebClickIn(page, LevelRowBox(1));
  const std::vector<int> error = ReadCanvas(page);
  EXPECT_GT(Differences(list, error), 1000) << "something is shown";
  ExpectSameAsDesktop("the read error");
}
}  // namespace
