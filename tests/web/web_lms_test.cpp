// The SCORM package made by the package tool, run in headless Chromium inside a course page
// that hosts a real SCORM 1.2 run-time (tests/web/lms: scorm-again, installed from its lock
// file by tools/setup/lms-test-tools.sh), in a frame as Moodle shows it and in a window of
// its own as Moodle may open it: a whole run with trusted input, then what the run-time
// holds read back, every value sent checked against the rules of Moodle's own SCORM 1.2
// player (which is stricter than most run-times), and no call answered with an error. Also
// a run-time that refuses every call or throws, and a page left before its run ended.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "platform/cp437.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "web/page_driver.h"

namespace {

const std::string LmsTools = std::string(TAV_SOURCE_DIR) + "/tests/web/lms";

// ---- Moodle's SCORM 1.2 data model, as its player checks what a package sets: the
// element must be one a package may write, its value must match the element's format,
// a score must lie within 0..100, and an index must not skip one (n at most the count
// already set).

const char* const TimespanFormat = "^([0-9]{2,4}):([0-9]{2}):([0-9]{2})(\\.[0-9]{1,2})?$";
const char* const DecimalFormat = "^-?([0-9]{0,3})(\\.[0-9]*)?$";
const char* const IdentifierFormat = "^[\\x21-\\x7E]{0,255}$";

struct ElementRule {
  const char* element;  // "n" for an index
  const char* format;   // a regular expression, or "" for a text of at most maxLength characters
  size_t maxLength;
  bool score;           // a decimal within 0..100
};

const ElementRule MoodleRules[] = {
    {"cmi.core.lesson_location", "", 255, false},
    {"cmi.core.lesson_status", "^(passed|completed|failed|incomplete|browsed)$", 0, false},
    {"cmi.core.score.raw", DecimalFormat, 0, true},
    {"cmi.core.score.min", DecimalFormat, 0, true},
    {"cmi.core.score.max", DecimalFormat, 0, true},
    {"cmi.core.exit", "^(time-out|suspend|logout|)$", 0, false},
    {"cmi.core.session_time", TimespanFormat, 0, false},
    {"cmi.suspend_data", "", 4096, false},
    {"cmi.comments", "", 4096, false},
    {"cmi.objectives.n.id", IdentifierFormat, 0, false},
    {"cmi.objectives.n.score.raw", DecimalFormat, 0, true},
    {"cmi.objectives.n.score.min", DecimalFormat, 0, true},
    {"cmi.objectives.n.score.max", DecimalFormat, 0, true},
    {"cmi.objectives.n.status", "^(passed|completed|failed|incomplete|browsed|not attempted)$", 0, false},
    {"cmi.interactions.n.id", IdentifierFormat, 0, false},
    {"cmi.interactions.n.objectives.n.id", IdentifierFormat, 0, false},
    {"cmi.interactions.n.time", "^([0-2][0-9]):([0-5][0-9]):([0-5][0-9])(\\.[0-9]{1,2})?$", 0, false},
    {"cmi.interactions.n.type", "^(true-false|choice|fill-in|matching|performance|sequencing|likert|numeric)$", 0, false},
    {"cmi.interactions.n.correct_responses.n.pattern", "", 255, false},
    {"cmi.interactions.n.weighting", DecimalFormat, 0, false},
    {"cmi.interactions.n.student_response", "", 255, false},
    {"cmi.interactions.n.result", "^(correct|wrong|unanticipated|neutral|([0-9]{0,3})?(\\.[0-9]*)?)$", 0, false},
    {"cmi.interactions.n.latency", TimespanFormat, 0, false},
};

size_t CodePoints(const std::string& utf8) {
  size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Moodle takes the value as a number (an empty one as 0) and refuses what is not one.
bool WithinScoreRange(const std::string& value) {
  if (value.empty()) return true;
  try {
    size_t used = 0;
    const double v = std::stod(value, &used);
    return used == value.size() && v >= 0 && v <= 100;
  } catch (const std::exception&) {
    return false;
  }
}

// The element with its indexes written "n", and the indexes in order.
std::string GenericElement(const std::string& element, std::vector<int>& indexes) {
  static const std::regex index("\\.([0-9]+)(?=\\.)");
  std::string generic;
  std::sregex_iterator it(element.begin(), element.end(), index), end;
  size_t from = 0;
  for (; it != end; ++it) {
    generic += element.substr(from, static_cast<size_t>(it->position()) - from) + ".n";
    indexes.push_back(std::stoi((*it)[1].str()));
    from = static_cast<size_t>(it->position() + it->length());
  }
  return generic + element.substr(from);
}

// What Moodle would refuse of one LMSSetValue, or "" when it takes it; counts holds the
// arrays' counts as Moodle keeps them ("cmi.interactions", "cmi.interactions.3.correct_responses").
std::string MoodleRefusal(const std::string& element, const std::string& value, std::map<std::string, int>& counts) {
  std::vector<int> indexes;
  const std::string generic = GenericElement(element, indexes);
  const ElementRule* rule = nullptr;
  for (const ElementRule& r : MoodleRules) {
    if (generic == r.element) rule = &r;
  }
  if (rule == nullptr) return "not an element a package may write";
  if (*rule->format != '\0' ? !std::regex_match(value, std::regex(rule->format)) : CodePoints(value) > rule->maxLength) {
    return "not of the element's format";
  }
  if (rule->score && !WithinScoreRange(value)) return "outside 0..100";
  std::string array;
  size_t k = 0, from = 0;
  for (size_t at = generic.find(".n"); at != std::string::npos; at = generic.find(".n", at + 2), ++k) {
    array += generic.substr(from, at - from);
    int& count = counts[array];
    if (indexes[k] > count) return "an index that skips one";
    if (indexes[k] == count) ++count;
    array += "." + std::to_string(indexes[k]);
    from = at + 2;
  }
  return "";
}

TEST(MoodleRules, RefuseWhatMoodleRefuses) {
  struct Case {
    const char* element;
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {"cmi.core.lesson_status", "completed", true},   {"cmi.core.lesson_status", "not attempted", false},
      {"cmi.core.score.raw", "100", true},             {"cmi.core.score.raw", "101", false},
      {"cmi.core.score.raw", "-1", false},             {"cmi.core.score.raw", "1000", false},
      {"cmi.core.session_time", "00:01:30.5", true},   {"cmi.core.session_time", "0:01:30", false},
      {"cmi.core.session_time", "PT1M30S", false},     {"cmi.core.student_name", "X", false},
      {"cmi.interactions.0.id", "niveau1-objet2", true}, {"cmi.interactions.1.id", "a b", false},
      {"cmi.interactions.2.id", "x", false},           {"cmi.interactions.1.time", "09:05:03.25", true},
      {"cmi.interactions.1.time", "9:05:03", false},   {"cmi.interactions.1.result", "wrong", true},
      {"cmi.interactions.1.result", "faux", false},    {"cmi.interactions.1.correct_responses.1.pattern", "x", false},
      {"cmi.objectives.0.id", "niveau1", true},        {"cmi.objectives.0.id", "niveau é", false},
  };
  std::map<std::string, int> counts;
  for (const Case& c : cases) {
    EXPECT_EQ(MoodleRefusal(c.element, c.value, counts).empty(), c.taken) << c.element << " = " << c.value;
  }
  EXPECT_EQ(MoodleRefusal("cmi.suspend_data", std::string(4096, 'a'), counts), "");
  EXPECT_NE(MoodleRefusal("cmi.suspend_data", std::string(4097, 'a'), counts), "");
}

// ---- the course page, the package in it, and a run played in it

struct ApiCall {
  std::string name, element, value, result, error;
};

class LmsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
    if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
    if (!std::filesystem::exists(LmsTools + "/node_modules/scorm-again/dist/scorm12.js")) {
      GTEST_SKIP() << "no SCORM run-time installed (tools/setup/lms-test-tools.sh installs it)";
    }
    PrepareDriver();
    folder = TempFolder();
    ASSERT_TRUE(PrepareWebPage(page, folder));
    ASSERT_TRUE(MakePackage());
  }
  void TearDown() override {
    CloseWebPage(page);
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
  }

  // The package of the built site with small levels, unpacked beside the course page as
  // the platform unpacks it.
  bool MakePackage() {
    const std::string levels = folder + "/levels";
    std::filesystem::create_directories(levels);
    for (int k = 1; k <= 4; ++k) WriteFixtureLevel(levels + "/TAV" + std::to_string(k) + ".NBR", 1);
    zip = folder + "/tav-scorm.zip";
    std::string command = "node '" + std::string(TAV_SOURCE_DIR) + "/tools/web/make-scorm.js' '" + page.site + "' '" +
                          zip + "'";
    for (int k = 1; k <= 4; ++k) command += " '" + levels + "/TAV" + std::to_string(k) + ".NBR'";
    if (std::system((command + " >/dev/null").c_str()) != 0) return false;
    if (std::system(("python3 -m zipfile -e '" + zip + "' '" + page.site + "/pkg'").c_str()) != 0) return false;
    for (const char* name : {"host.html", "host.js"}) {
      std::filesystem::copy_file(LmsTools + "/" + name, page.site + "/" + name);
    }
    std::filesystem::copy_file(LmsTools + "/node_modules/scorm-again/dist/scorm12.js", page.site + "/scorm12.js");
    return true;
  }

  // The course page; in a frame, the driver then works inside it.
  void OpenCourse(const std::string& mode) {
    ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "host.html?" + mode)));
    if (mode != "popup") EnterFrame();
  }
  void EnterFrame() {
    const Json tree = Call(page.browser, "Page.getFrameTree");
    const std::string frameId = tree["frameTree"]["childFrames"].items.empty()
                                    ? ""
                                    : tree["frameTree"]["childFrames"].items[0]["frame"]["id"].text;
    ASSERT_FALSE(frameId.empty()) << "no frame in the course page";
    for (int waited = 0; waited < 10000 && page.browser.context == 0; waited += 20) {
      for (const Json& e : page.browser.events) {
        const Json& context = e["params"]["context"];
        if (e["method"].text == "Runtime.executionContextCreated" && context["auxData"]["frameId"].text == frameId &&
            context["auxData"]["isDefault"].boolean) {
          page.browser.context = context["id"].Int();
        }
      }
      if (page.browser.context == 0) PumpEvents(page.browser, 20);
    }
    ASSERT_NE(page.browser.context, 0);
    const Json r = InCourse("(() => { const f = document.getElementById('activite'), r = f.getBoundingClientRect();"
                            " return [r.left + f.clientLeft, r.top + f.clientTop]; })()");
    ASSERT_EQ(r.items.size(), 2u);
    page.frameLeft = r.items[0].number;
    page.frameTop = r.items[1].number;
    ASSERT_TRUE(WaitIdle(page));
  }
  // "Entrer" opens the activity's window; the driver then works in that window.
  void EnterPopup() {
    CallBrowser(page.browser, "Target.setDiscoverTargets", "{\"discover\":true}");
    const size_t seen = page.browser.events.size();
    WebPressButton(page, "entrer");
    std::string target;
    for (int waited = 0; waited < 10000 && target.empty(); waited += 20) {
      PumpEvents(page.browser, 20);
      for (size_t i = seen; i < page.browser.events.size(); ++i) {
        const Json& info = page.browser.events[i]["params"]["targetInfo"];
        if (page.browser.events[i]["method"].text == "Target.targetCreated" && info["type"].text == "page" &&
            !info["openerId"].text.empty()) {
          target = info["targetId"].text;
        }
      }
    }
    ASSERT_FALSE(target.empty()) << "no window opened";
    course = page.browser.session;
    page.browser.session =
        CallBrowser(page.browser, "Target.attachToTarget", "{\"targetId\":" + JsonQuote(target) + ",\"flatten\":true}")["sessionId"].text;
    ASSERT_FALSE(page.browser.session.empty());
    Call(page.browser, "Page.enable");
    Call(page.browser, "Runtime.enable");
    for (int waited = 0; waited < 20000; waited += 50) {
      if (Evaluate(page.browser, "typeof TavPage === 'object' && TavPage.state().started").boolean) break;
      PumpEvents(page.browser, 50);
    }
    ASSERT_TRUE(WaitIdle(page));
  }
  // An expression evaluated in the course page itself.
  Json InCourse(const std::string& expression) {
    const int context = page.browser.context;
    const std::string session = page.browser.session;
    page.browser.context = 0;
    if (!course.empty()) page.browser.session = course;
    const Json value = Evaluate(page.browser, expression);
    page.browser.context = context;
    page.browser.session = session;
    return value;
  }
  std::vector<ApiCall> Calls() {
    std::vector<ApiCall> out;
    for (const Json& c : InCourse("lmsCalls").items) {
      ApiCall call{c["name"].text, "", "", c["result"].text, c["error"].text};
      if (!c["args"].items.empty()) call.element = c["args"].items[0].text;
      if (c["args"].items.size() > 1) call.value = c["args"].items[1].text;
      out.push_back(call);
    }
    return out;
  }
  Json Data() { return InCourse("lmsData()")["cmi"]; }

  void PlaceWrongly() {
    ThumbView views[7];
    ReadThumbnails(ReadCanvas(page), views);
    WebClickIn(page, ThumbBox(1));
    WebClickIn(page, PlaceBoxOf(views[1].code == 7 ? 2 : views[1].code + 1));
  }
  void PlaceAll() {
    ThumbView views[7];
    ReadThumbnails(ReadCanvas(page), views);
    for (int k = 1; k <= 6; ++k) {
      ASSERT_NE(views[k].code, 0) << "thumbnail " << k << " unreadable";
      WebClickIn(page, ThumbBox(k));
      WebClickIn(page, PlaceBoxOf(views[k].code));
    }
  }
  // The name the platform gave confirmed with Enter (the keys reach the program only if
  // the click gave its page the keyboard), a wrong and six right placements at level 1,
  // the promotion, a wrong one at level 2, Quit, the results, OK.
  void PlayWholeRun(const std::string& shot = "") {
    WebClickIn(page, SuiteBox());
    if (!shot.empty()) KeepScreenshot(shot + "-nom");
    WebKey(page, "Enter");
    WebClickIn(page, LevelRowBox(1));
    PlaceWrongly();
    if (!shot.empty()) KeepScreenshot(shot);
    PlaceAll();
    WebClickIn(page, PromotionOkBox());
    PlaceWrongly();
    WebClickIn(page, QuitBox());
    WebClickIn(page, ConfirmOkBox());
    WebClickIn(page, ResultsOkBox());
    for (int waited = 0; waited < 10000 && !RunEnded(page); waited += 20) PumpEvents(page.browser, 20);
    ASSERT_TRUE(RunEnded(page)) << "the run did not end";
  }
  void ExpectEverythingSent();
  // With TAV_WEB_SHOTS set, the browser's whole window as NAME.png there (docs/web is made so).
  void KeepScreenshot(const std::string& name) {
    const char* shots = std::getenv("TAV_WEB_SHOTS");
    if (shots == nullptr || *shots == '\0') return;
    EXPECT_TRUE(SavePageScreenshot(page, std::string(shots) + "/" + name + ".png"));
  }

  std::string folder, zip, course;
  WebPage page;
};

void LmsRun::ExpectEverythingSent() {
  const std::vector<ApiCall> calls = Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().name, "LMSInitialize");
  EXPECT_EQ(calls.back().name, "LMSFinish");
  std::map<std::string, int> counts;
  int commits = 0, finishes = 0;
  for (const ApiCall& c : calls) {
    EXPECT_EQ(c.error, "0") << c.name << " " << c.element << " = " << c.value;
    EXPECT_EQ(c.result, c.name == "LMSGetValue" ? c.result : "true") << c.name << " " << c.element;
    if (c.name == "LMSSetValue") {
      EXPECT_EQ(MoodleRefusal(c.element, c.value, counts), "") << c.element << " = " << c.value;
    }
    commits += c.name == "LMSCommit";
    finishes += c.name == "LMSFinish";
  }
  EXPECT_EQ(finishes, 1);
  EXPECT_GE(commits, 4) << "at the start, after each of the two levels and at the end";

  const std::string log = Utf8(DownloadLogInAnotherTab(page));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.rfind(" Jean Paul    ", 0), 0u) << "the name from the platform, as the log's header";
  const size_t at = log.find("  SCORE : ");
  ASSERT_NE(at, std::string::npos);
  const Json cmi = Data();
  EXPECT_EQ(cmi["core"]["lesson_status"].text, "completed");
  EXPECT_EQ(cmi["core"]["score"]["raw"].text, std::to_string(std::stoi(log.substr(at + 10, 3))));
  EXPECT_EQ(cmi["core"]["score"]["min"].text, "0");
  EXPECT_EQ(cmi["core"]["score"]["max"].text, "100");
  EXPECT_TRUE(std::regex_match(cmi["core"]["session_time"].text, std::regex(TimespanFormat)));
  EXPECT_EQ(cmi["suspend_data"].text, log) << "the run's block of the log, whole";

  const Json& interactions = cmi["interactions"];
  ASSERT_EQ(interactions.members.size(), 8u);
  const Json& first = interactions["0"];
  EXPECT_EQ(first["type"].text, "choice");
  EXPECT_EQ(first["result"].text, "wrong");
  EXPECT_EQ(first["id"].text, "niveau1-objet1-place-" + first["correct_responses"]["0"]["pattern"].text);
  EXPECT_NE(first["student_response"].text, first["correct_responses"]["0"]["pattern"].text);
  for (const char* n : {"1", "2", "3", "4", "5", "6"}) {
    EXPECT_EQ(interactions[n]["result"].text, "correct") << n;
    EXPECT_EQ(interactions[n]["student_response"].text, interactions[n]["correct_responses"]["0"]["pattern"].text) << n;
  }
  EXPECT_EQ(interactions["7"]["id"].text.rfind("niveau2-objet1-place-", 0), 0u);
  EXPECT_EQ(interactions["7"]["result"].text, "wrong");
  EXPECT_TRUE(std::regex_match(first["latency"].text, std::regex(TimespanFormat)));

  const Json& objectives = cmi["objectives"];
  ASSERT_EQ(objectives.members.size(), 2u);
  EXPECT_EQ(objectives["0"]["id"].text, "niveau1");
  EXPECT_EQ(objectives["0"]["score"]["raw"].text, "25");  // 6 right and 1 wrong, 5 points each
  EXPECT_EQ(objectives["1"]["id"].text, "niveau2");
  EXPECT_EQ(objectives["1"]["score"]["raw"].text, "0");  // -10 points, cut to the data model's range
}

TEST_F(LmsRun, InAFrameEveryResultReachesTheRunTimeWithinMoodlesRules) {
  OpenCourse("frame");
  PlayWholeRun("lms-cadre");
  ExpectEverythingSent();
  // The session closed, a new run is a new attempt, opened from the course.
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('nouvelle').hidden").boolean);
  EXPECT_EQ(Evaluate(page.browser, "document.querySelector('#fin p').textContent").text,
            "La partie est finie. Pour une nouvelle partie, ouvrez à nouveau l'activité dans le cours.");
  KeepScreenshot("lms-fin");
  EXPECT_EQ(InCourse("document.getElementById('recherche').value").text, "") << "keys went to the course page";
}

TEST_F(LmsRun, InAWindowOfItsOwnEveryResultReachesTheRunTime) {
  OpenCourse("popup");
  EnterPopup();
  PlayWholeRun();
  ExpectEverythingSent();
}

// The platform's page sees the activity go (a tab closed, another page of the course
// opened): the session is closed with what the program had told.
TEST_F(LmsRun, APageLeftMidRunClosesTheSession) {
  OpenCourse("frame");
  WebClickIn(page, SuiteBox());
  WebKey(page, "Enter");
  WebClickIn(page, LevelRowBox(1));
  PlaceAll();
  WebClickIn(page, PromotionOkBox());
  InCourse("document.getElementById('activite').src = 'about:blank', true");
  for (int waited = 0; waited < 10000 && Calls().back().name != "LMSFinish"; waited += 50) PumpEvents(page.browser, 50);
  const std::vector<ApiCall> calls = Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().name, "LMSFinish");
  std::map<std::string, int> counts;
  for (const ApiCall& c : calls) {
    EXPECT_EQ(c.error, "0") << c.name << " " << c.element;
    if (c.name == "LMSSetValue") {
      EXPECT_EQ(MoodleRefusal(c.element, c.value, counts), "") << c.element << " = " << c.value;
    }
  }
  const Json cmi = Data();
  EXPECT_EQ(cmi["core"]["lesson_status"].text, "completed") << "a level line was written";
  EXPECT_EQ(cmi["interactions"].members.size(), 6u);
  EXPECT_EQ(cmi["objectives"]["0"]["score"]["raw"].text, "30");
}

// Values beyond what the data model takes, as the page could be told them (a run of
// hours, points past 100, a log block longer than 4 096 characters): each is cut where
// the data model says, and the run-time takes them all.
TEST_F(LmsRun, ValuesThatDoNotFitAreCutWhereTheDataModelSays) {
  OpenCourse("frame");
  Evaluate(page.browser,
           "TavScorm.placement({ level: 1, object: 2, place: 'dro ite\u00e9', view: 'v'.repeat(300), right: false,"
           " latencyMs: 1e15, time: [25, 61, 61, 120] }),"
           " TavScorm.levelEnd({ level: 1, points: 999, right: 0, wrong: 0, objects: 0 }),"
           " TavScorm.levelEnd({ level: 1, points: -40, right: 0, wrong: 0, objects: 0 }),"
           " TavScorm.runResults({ score: -5, workingMs: -1, log: '\u00e9'.repeat(5000) }), 0");
  std::map<std::string, int> counts;
  for (const ApiCall& c : Calls()) {
    EXPECT_EQ(c.error, "0") << c.name << " " << c.element << " = " << c.value;
    if (c.name == "LMSSetValue") {
      EXPECT_EQ(MoodleRefusal(c.element, c.value, counts), "") << c.element << " = " << c.value;
    }
  }
  const Json cmi = Data();
  const Json& placed = cmi["interactions"]["0"];
  EXPECT_EQ(placed["id"].text, "niveau1-objet2-place-dro_ite_");
  EXPECT_EQ(CodePoints(placed["student_response"].text), 255u);
  EXPECT_EQ(placed["latency"].text, "9999:59:59.99");
  EXPECT_EQ(placed["time"].text, "23:59:59.99");
  EXPECT_EQ(cmi["objectives"]["0"]["score"]["raw"].text, "100");
  EXPECT_EQ(cmi["objectives"]["1"]["id"].text, "niveau1-2");
  EXPECT_EQ(cmi["objectives"]["1"]["score"]["raw"].text, "0");
  EXPECT_EQ(cmi["core"]["score"]["raw"].text, "0");
  std::string sessionTime;
  for (const ApiCall& c : Calls()) {
    if (c.name == "LMSSetValue" && c.element == "cmi.core.session_time") sessionTime = c.value;
  }
  EXPECT_EQ(sessionTime, "00:00:00.00");
  EXPECT_EQ(CodePoints(cmi["suspend_data"].text), 4096u);
}

// A platform whose API refuses every call, or throws at every call: the pupil plays on,
// types the name the platform could not give, and the run ends as outside any platform.
class BrokenLms : public LmsRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenLms, TheRunGoesOnToItsEnd) {
  OpenCourse(GetParam());
  WebClickIn(page, SuiteBox());
  WebType(page, "Lou");
  WebKey(page, "Enter");
  WebClickIn(page, LevelRowBox(1));
  PlaceAll();
  WebClickIn(page, PromotionOkBox());
  WebClickIn(page, QuitBox());
  WebClickIn(page, ConfirmOkBox());
  WebClickIn(page, ResultsOkBox());
  for (int waited = 0; waited < 10000 && !RunEnded(page); waited += 20) PumpEvents(page.browser, 20);
  ASSERT_TRUE(RunEnded(page));
  const std::string log = Utf8(DownloadLogInAnotherTab(page));
  EXPECT_EQ(log.rfind(" Lou    ", 0), 0u) << log;
  EXPECT_NE(log.find("  SCORE : "), std::string::npos);
  EXPECT_FALSE(Calls().empty()) << "the page did try the API";
}

INSTANTIATE_TEST_SUITE_P(RefusingOrThrowing, BrokenLms, ::testing::Values("errors", "throws"),
                         [](const ::testing::TestParamInfo<const char*>& run) { return std::string(run.param); });

}  // namespace
