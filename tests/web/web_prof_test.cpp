// The teacher's page in headless Chromium: the class results and the level files it makes
// are those of tav-bilan and tav-levels, byte for byte, from the same files.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "tests/tools_tav_levels_models.h"
#include "tools/tav_levels/contact_sheet.h"
#include "web/page_driver.h"

namespace {

const std::string Rule = std::string(78, '\xC4') + "\r\n";

std::string LogRun(const std::string& name, const std::string& date, int good, int score) {
  char level[128];
  std::snprintf(level, sizeof level, " Niveau 1   Bon:  %2d  Mauvais:   2  Points:   20  Temps:    4mn   Nb Objet:  1\r\n", good);
  return " " + name + "    " + date + "  \x85 10:15 \r\n" + Rule + level +
         "\r\n  Total :   Bon:  12  Mauvais:   4  Points:   40  Temps:    9mn   Nb Objet:  2\r\n\r\n  SCORE :  " +
         std::to_string(score) + "\r\n\r\n" + Rule;
}

// Runs a command in folder; its standard output and error in out.txt and err.txt there.
int RunIn(const std::string& folder, const std::string& command) {
  const int status = std::system(("cd '" + folder + "' && " + command + " >out.txt 2>err.txt").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Tool(const char* name) { return "'" + std::string(TAV_BUILD_DIR) + "/" + name + "'"; }

class ProfPage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
    if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
    folder = TempFolder();
    ASSERT_TRUE(PrepareTimedWebPage(page, folder));
    ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "prof.html")));
    ASSERT_TRUE(WaitFor("TavProf.state().ready"));
  }
  void TearDown() override {
    CloseWebPage(page);
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
  }
  bool WaitFor(const std::string& condition, int ms = 30000) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (Evaluate(page.browser, condition).boolean) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the page never had " << condition;
    return false;
  }
  std::string Text(const std::string& expression) { return Evaluate(page.browser, expression).text; }
  // With TAV_WEB_SHOTS set, the page from the element at its top, as NAME.png there.
  void KeepScreenshot(const std::string& name, const std::string& top) {
    const char* shots = std::getenv("TAV_WEB_SHOTS");
    if (shots == nullptr || *shots == '\0') return;
    Evaluate(page.browser, "document.getElementById('" + top + "').scrollIntoView(), 0");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(SavePageScreenshot(page, std::string(shots) + "/" + name + ".png"));
  }
  // Builds the models in the page's list and waits for the end.
  void Build() {
    WebPressButton(page, "fabriquer");
    WaitFor("!TavProf.state().building && TavProf.state().models.every(function (m) { return m.done; })", 60000);
  }
  int ModelsListed() { return Evaluate(page.browser, "TavProf.state().models.length").Int(); }

  std::string folder;
  WebPage page;
};

TEST_F(ProfPage, ClassResultsAndTheirCsvAreTavBilans) {
  WriteWholeFile(folder + "/poste1.BIL", LogRun("Paul", "Mardi  le  10/3/2026", 6, 47) + LogRun("Anne", "Lundi  le  9/3/2026", 9, 88));
  WriteWholeFile(folder + "/poste2.BIL", LogRun("paul", "Jeudi  le  12/3/2026", 10, 95) + "coupure de courant\r\n");
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --csv BILAN.csv --html BILAN.html poste1.BIL poste2.BIL"), 0);
  const std::string problems = ReadWholeFile(folder + "/err.txt");
  ASSERT_NE(problems.find("poste2.BIL, ligne"), std::string::npos) << problems;

  ASSERT_TRUE(ChooseFiles(page, "journaux", {folder + "/poste1.BIL", folder + "/poste2.BIL"}));
  ASSERT_TRUE(WaitFor("TavProf.state().runs > 0"));
  EXPECT_EQ(Evaluate(page.browser, "TavProf.state().runs").Int(), 3);
  EXPECT_EQ(Text("TavProf.state().html"), ReadWholeFile(folder + "/BILAN.html"));
  EXPECT_EQ(Text("document.getElementById('bilan').srcdoc"), ReadWholeFile(folder + "/BILAN.html"));
  // The unreadable line named with its file and number, as the tool names it.
  EXPECT_EQ(PageText(page, "bilan-problemes") + "\n", problems);
  EXPECT_EQ(PageText(page, "bilan-resume"), "2 journaux, 3 passages");
  EXPECT_EQ(DownloadFile(page, "csv", "BILAN.csv"), ReadWholeFile(folder + "/BILAN.csv"));
  KeepScreenshot("prof-bilan", "resultats");
}

// Files dropped from the teacher's file manager onto the page, as the browser delivers them.
TEST_F(ProfPage, LogsDroppedOnThePageAreRead) {
  WriteWholeFile(folder + "/poste1.BIL", LogRun("Zo\x82", "Mardi  le  10/3/2026", 6, 47));
  WriteWholeFile(folder + "/poste2.BIL", LogRun("Anne", "Lundi  le  9/3/2026", 9, 88));
  const Json box = Evaluate(page.browser,
      "(function () { var r = document.getElementById('depot-journaux').getBoundingClientRect();"
      " return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()");
  const std::string at = "\"x\":" + std::to_string(box["x"].number) + ",\"y\":" + std::to_string(box["y"].number);
  const std::string data = "\"data\":{\"items\":[],\"files\":[" + JsonQuote(folder + "/poste1.BIL") + "," +
                           JsonQuote(folder + "/poste2.BIL") + "],\"dragOperationsMask\":1}";
  for (const char* type : {"dragEnter", "dragOver", "drop"})
    Call(page.browser, "Input.dispatchDragEvent", "{\"type\":\"" + std::string(type) + "\"," + at + "," + data + "}");
  ASSERT_TRUE(WaitFor("TavProf.state().runs === 2"));
  EXPECT_EQ(PageText(page, "bilan-resume"), "2 journaux, 2 passages");
  // The name as the program writes it (code page 437), shown and given in UTF-8.
  EXPECT_TRUE(Evaluate(page.browser, "TavProf.state().html.indexOf('>Zoé<') >= 0").boolean);
  EXPECT_TRUE(Evaluate(page.browser, "new TextDecoder().decode(TavProf.state().csv).indexOf('\\r\\nZoé;') >= 0").boolean);
}

TEST_F(ProfPage, TheLogKeptByTheExercisePageIsRead) {
  WebPressButton(page, "journal-local");
  ASSERT_TRUE(WaitFor("document.getElementById('message').textContent !== ''"));
  EXPECT_NE(PageText(page, "message").find("Aucun journal TAV.BIL dans ce navigateur"), std::string::npos);
  // The exercise page's own storage, as it keeps the log.
  ASSERT_TRUE(LoadTav(page));
  Evaluate(page.browser, "FS.writeFile('/tav/TAV.BIL', new TextEncoder().encode('x\\r\\n')), Module.tavStorage.save()");
  ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "prof.html")));
  ASSERT_TRUE(WaitFor("TavProf.state().ready"));
  WebPressButton(page, "journal-local");
  ASSERT_TRUE(WaitFor("document.getElementById('bilan-resume').textContent !== ''"));
  EXPECT_EQ(PageText(page, "bilan-resume"), "1 journal, 0 passage");
  EXPECT_EQ(PageText(page, "bilan-problemes"), "TAV.BIL, ligne 1 : ligne illisible, ignorée : [x]");
}

std::vector<std::string> LevelModels(int level) {
  std::vector<std::string> models;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TAV_SOURCE_DIR) + "/data/level" + std::to_string(level)))
    if (entry.path().extension() == ".stl") models.push_back(entry.path().string());
  std::sort(models.begin(), models.end());
  return models;
}

std::string Quoted(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& p : paths) text += " '" + p + "'";
  return text;
}

TEST_F(ProfPage, LevelBuiltIsTavLevelsOwnAndARefusedModelIsNamed) {
  // A surface that does not close: the tool refuses it, and builds the others.
  WriteWholeFile(folder + "/ouvert.stl", "solid c\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                                         "   vertex 0 1 0\n  endloop\n endfacet\nendsolid c\n");
  ASSERT_EQ(RunIn(folder, Tool("tav-levels") + " build REFUS.NBR '" + folder + "/ouvert.stl'"), 1);
  const std::string said = ReadWholeFile(folder + "/err.txt");
  const std::string why = said.substr(said.find("ouvert.stl : ") + 13, said.find('\n') - said.find("ouvert.stl : ") - 13);
  // And a binary STL among the text ones.
  WriteWholeFile(folder + "/barre.stl", models::BinaryStl(models::SteppedBar()));
  std::vector<std::string> models = LevelModels(1);
  models.resize(3);
  models.push_back(folder + "/barre.stl");
  ASSERT_TRUE(ChooseFiles(page, "modeles", {models[1], models[0], folder + "/ouvert.stl", models[2], models[3]}));
  ASSERT_TRUE(WaitFor("TavProf.state().models.length === 5"));
  // The first two put back in their files' order with the second's up button.
  Evaluate(page.browser, "document.querySelectorAll('#liste-modeles .monter')[1].scrollIntoView(), 0");
  Evaluate(page.browser, "document.querySelectorAll('#liste-modeles .monter')[1].id = 'monter-2', 0");
  WebPressButton(page, "monter-2");
  ASSERT_TRUE(WaitFor("TavProf.state().models[0].name === " + JsonQuote(std::filesystem::path(models[0]).filename())));
  Evaluate(page.browser, "document.getElementById('numero').value = '2', document.getElementById('numero').dispatchEvent(new Event('change')), 0");
  Build();
  EXPECT_EQ(Evaluate(page.browser, "TavProf.state().refused").Int(), 1);
  EXPECT_EQ(PageText(page, "niveau-message").rfind("1 modèle refusé (voir la liste), TAV2.NBR : 4 objets, fabriqué en ", 0), 0u)
      << PageText(page, "niveau-message");
  EXPECT_EQ(Text("document.querySelectorAll('#liste-modeles li')[2].textContent"), "ouvert.stl↑↓✕ refusé : " + why);

  ASSERT_EQ(RunIn(folder, Tool("tav-levels") + " build TAV2.NBR" + Quoted(models)), 0) << ReadWholeFile(folder + "/err.txt");
  const std::string level = DownloadFile(page, "telecharger-niveau", "TAV2.NBR");
  EXPECT_EQ(level.size(), 4u * 4848u);
  EXPECT_TRUE(level == ReadWholeFile(folder + "/TAV2.NBR")) << "the page's level differs from the tool's";

  // The contact sheet, of the tool's size, drawn.
  int width = 0, height = 0;
  ContactSheetSize(4, width, height);
  EXPECT_EQ(Evaluate(page.browser, "document.getElementById('planche').width").Int(), width);
  EXPECT_EQ(Evaluate(page.browser, "document.getElementById('planche').height").Int(), height);
  const int inked = Evaluate(page.browser,
      "(function () { var c = document.getElementById('planche'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, n = 0;"
      " for (var i = 0; i < d.length; i += 4) n += d[i] < 128 ? 1 : 0; return n; })()").Int();
  EXPECT_GT(inked, 5000) << "the sheet is blank";
  KeepScreenshot("prof-niveau", "niveau");

  // Tried in the exercise page: kept as the teacher's level 2.
  WebPressButton(page, "essayer");
  ASSERT_TRUE(WaitFor("document.getElementById('message').textContent.indexOf('TAV2.NBR est gardé') === 0"));
  EXPECT_EQ(PageText(page, "niveaux"), "Niveaux de l'enseignant gardés dans ce navigateur : TAV2.NBR");
  ASSERT_TRUE(LoadTav(page));
  EXPECT_TRUE(Evaluate(page.browser, "FS.readFile('/tav/TAV2.NBR').length === " + std::to_string(level.size())).boolean);
}

TEST_F(ProfPage, ABundledLevelBuildsInTheBrowserAsWithTheTool) {
  const std::vector<std::string> models = LevelModels(4);
  ASSERT_TRUE(ChooseFiles(page, "modeles", models));
  ASSERT_TRUE(WaitFor("TavProf.state().models.length === " + std::to_string(models.size())));
  Build();
  EXPECT_EQ(Evaluate(page.browser, "TavProf.state().refused").Int(), 0);
  const double ms = Evaluate(page.browser, "TavProf.state().buildMs").number;
  std::printf("[ measure  ] level 4's %zu models built in the browser in %.0f ms\n", models.size(), ms);
  ASSERT_EQ(RunIn(folder, Tool("tav-levels") + " build TAV4.NBR" + Quoted(models)), 0);
  EXPECT_TRUE(DownloadFile(page, "telecharger-niveau", "TAV4.NBR") == ReadWholeFile(folder + "/TAV4.NBR"));
}

}  // namespace
