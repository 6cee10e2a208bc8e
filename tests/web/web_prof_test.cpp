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
#include "platform/cp437.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "tests/tools_tav_levels_models.h"
#include "tools/tav_levels/contact_sheet.h"
#include "web/page_driver.h"
#include "web/prof_page_fixture.h"

namespace {

// The log's rule is 78 bytes of the code page 437 horizontal line, not UTF-8, because logs are
// written and compared as raw bytes.
const std::string Rule = std::string(78, '\xC4') + "\r\n";

// Builds one run of a results log. Only the name, date, score and the level line's count of good
// answers vary; the Total line is fixed and does not add up from the level line, so LogRun("Paul",
// ..., 6, 47) still shows 12 good in its total.
std::string LogRun(const std::string& name, const std::string& date, int good, int score) {
  char level[128];
  std::snprintf(level, sizeof level, " Niveau 1   Bon:  %2d  Mauvais:   2  Points:   20  Temps:    4mn   Nb Objet:  1\r\n", good);
  // The byte \x85 is "à" in code page 437. The space after it also ends the hex escape, which
  // would otherwise take in the digits of the time.
  return " " + name + "    " + date + "  \x85 10:15 \r\n" + Rule + level +
         "\r\n  Total :   Bon:  12  Mauvais:   4  Points:   40  Temps:    9mn   Nb Objet:  2\r\n\r\n  SCORE :  " +
         std::to_string(score) + "\r\n\r\n" + Rule;
}

// Runs a command in folder; its standard output and error in out.txt and err.txt there.
int RunIn(const std::string& folder, const std::string& command) {
  // The parentheses keep the cd inside a subshell. Each call overwrites out.txt and err.txt, so a
  // message must be read before the next command is run. The folder's path must hold no single
  // quote.
  const int status = std::system(("cd '" + folder + "' && " + command + " >out.txt 2>err.txt").c_str());
  // std::system gives a wait status, not an exit code: it is decoded here, and a command ended by
  // a signal, or never started, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The quotes keep a build path with spaces as one word of the shell command that RunIn puts
// together.
std::string Tool(const char* name) { return "'" + std::string(TAV_BUILD_DIR) + "/" + name + "'"; }

class ProfPage : public ProfPageTest {
 protected:
  ProfPage() : ProfPageTest(true, 30000) {}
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
  EXPECT_NE(Evaluate(page.browser, "document.getElementById('xlsx').disabled").boolean,
            Evaluate(page.browser, "TavProf.state().workbook").boolean) << "the workbook beside it";
  KeepScreenshot("prof-bilan", "resultats");
}

// A log written by a real run in the guided mode: the class table the page shows has the
// mode in its column, and its CSV file is the tool's.
TEST_F(ProfPage, AGuidedRunShowsItsModeAsTheToolShowsIt) {
  const std::string desk = folder + "/poste";
  std::filesystem::create_directories(desk);
  for (int k = 1; k <= 4; ++k) WriteFixtureLevel(desk + "/TAV" + std::to_string(k) + ".NBR", 1);
  RunTav(desk, ClickLine(SuiteBox()) + "type Lea\nkey Enter\n" + ClickLine(QuitBox()), {"guide"});
  ASSERT_NE(ReadWholeFile(desk + "/TAV.BIL").find(Cp("  Mode guidé")), std::string::npos);
  ASSERT_EQ(RunIn(desk, Tool("tav-bilan") + " --csv BILAN.csv --html BILAN.html TAV.BIL"), 0);
  ASSERT_TRUE(ChooseFiles(page, "journaux", {desk + "/TAV.BIL"}));
  ASSERT_TRUE(WaitFor("TavProf.state().runs > 0"));
  EXPECT_EQ(Text("TavProf.state().html"), ReadWholeFile(desk + "/BILAN.html"));
  EXPECT_EQ(DownloadFile(page, "csv", "BILAN.csv"), ReadWholeFile(desk + "/BILAN.csv"));
  const std::string mode =
      "(function () { var d = new DOMParser().parseFromString(document.getElementById('bilan').srcdoc, 'text/html');"
      " var th = Array.from(d.querySelectorAll('table th')).find(function (t) { return t.textContent === 'Mode'; });"
      " var cells = d.querySelector('table tbody tr').children;"
      " return th ? cells[+th.dataset.col].textContent : 'no Mode column'; })()";
  EXPECT_EQ(Text(mode), "guidé");
}

// Files dropped from the teacher's file manager onto the logs' zone, as the browser
// delivers them.
void DropLogs(WebPage& page, const std::vector<std::string>& paths) {
  const Json box = Evaluate(page.browser,
      "(function () { var r = document.getElementById('depot-journaux').getBoundingClientRect();"
      " return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()");
  const std::string at = "\"x\":" + std::to_string(box["x"].number) + ",\"y\":" + std::to_string(box["y"].number);
  std::string files;
  for (const std::string& path : paths) files += (files.empty() ? "" : ",") + JsonQuote(path);
  const std::string data = "\"data\":{\"items\":[],\"files\":[" + files + "],\"dragOperationsMask\":1}";
  for (const char* type : {"dragEnter", "dragOver", "drop"})
    Call(page.browser, "Input.dispatchDragEvent", "{\"type\":\"" + std::string(type) + "\"," + at + "," + data + "}");
}

TEST_F(ProfPage, LogsDroppedOnThePageAreRead) {
  WriteWholeFile(folder + "/poste1.BIL", LogRun("Zo\x82", "Mardi  le  10/3/2026", 6, 47));
  WriteWholeFile(folder + "/poste2.BIL", LogRun("Anne", "Lundi  le  9/3/2026", 9, 88));
  DropLogs(page, {folder + "/poste1.BIL", folder + "/poste2.BIL"});
  ASSERT_TRUE(WaitFor("TavProf.state().runs === 2"));
  EXPECT_EQ(PageText(page, "bilan-resume"), "2 journaux, 2 passages");
  // The name as the program writes it (code page 437), shown and given in UTF-8.
  EXPECT_TRUE(Evaluate(page.browser, "TavProf.state().html.indexOf('>Zoé<') >= 0").boolean);
  EXPECT_TRUE(Evaluate(page.browser, "new TextDecoder().decode(TavProf.state().csv).indexOf('\\r\\nZoé;') >= 0").boolean);
}

// The parts of a workbook (a zip) in their order, each by its size and checksum, with the
// text of its document properties, where the time it was made is set aside: the one thing
// two writings of the same table differ in. That time is given apart, after a tab.
std::string WorkbookParts(const std::string& folder, const std::string& file) {
  WriteWholeFile(folder + "/parts.py",
                 "import re, sys, zipfile\n"
                 "made = ''\n"
                 "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                 "  data = zipfile.ZipFile(sys.argv[1]).read(i)\n"
                 "  if i.filename == 'docProps/core.xml':\n"
                 "    text = data.decode()\n"
                 "    made = ' '.join(re.findall(r'W3CDTF\">([^<]*)<', text))\n"
                 "    print(i.filename, re.sub(r'W3CDTF\">[^<]*<', 'W3CDTF\">?<', text))\n"
                 "  else:\n"
                 "    print(i.filename, i.compress_type, i.file_size, i.compress_size, '%08x' % i.CRC, i.date_time)\n"
                 "print('\\t' + made)\n");
  EXPECT_EQ(RunIn(folder, "python3 parts.py '" + file + "'"), 0) << ReadWholeFile(folder + "/err.txt");
  return ReadWholeFile(folder + "/out.txt");
}

// The workbook made in the page from dropped logs is the command's from the same logs:
// every part of it the same bytes (a complete run, one left before any level, one cut
// short, an unreadable line), made now by the page's clock; and the command takes it as
// its own, to replace it later.
TEST_F(ProfPage, TheWorkbookOfDroppedLogsIsTavBilans) {
  if (!Evaluate(page.browser, "TavProf.state().workbook").boolean)
    GTEST_SKIP() << "the site was built without libxlsxwriter (its Debian sources could not be had)";
  EXPECT_FALSE(Evaluate(page.browser, "document.getElementById('xlsx').hidden").boolean);
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('sans-classeur').hidden").boolean);
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('xlsx').disabled").boolean) << "no workbook before logs";
  const std::string cut = LogRun("Lea", "Lundi  le  9/3/2026", 3, 20);
  WriteWholeFile(folder + "/poste1.BIL", LogRun("Paul", "Mardi  le  10/3/2026", 6, 47) + LogRun("Anne", "Lundi  le  9/3/2026", 9, 88) +
                                             " Zoe    Mercredi  le  11/3/2026  \x85 11: 5 \r\n" + Rule);
  WriteWholeFile(folder + "/poste2.BIL", LogRun("paul", "Jeudi  le  12/3/2026", 10, 95) + "coupure de courant\r\n" +
                                             cut.substr(0, cut.find("  Total")));
  DropLogs(page, {folder + "/poste1.BIL", folder + "/poste2.BIL"});
  ASSERT_TRUE(WaitFor("TavProf.state().progress === 1 && !TavProf.state().reading"));
  EXPECT_EQ(PageText(page, "bilan-resume"), "2 journaux, 5 passages");
  EXPECT_EQ(PageText(page, "message"), "");
  const std::string workbook = DownloadFile(page, "xlsx", "BILAN.xlsx");
  ASSERT_FALSE(workbook.empty());
  WriteWholeFile(folder + "/page.xlsx", workbook);
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --xlsx BILAN.xlsx poste1.BIL poste2.BIL"), 0);
  const std::string page_parts = WorkbookParts(folder, "page.xlsx"), tool_parts = WorkbookParts(folder, "BILAN.xlsx");
  EXPECT_EQ(page_parts.substr(0, page_parts.rfind('\t')), tool_parts.substr(0, tool_parts.rfind('\t')));
  EXPECT_NE(page_parts.find("xl/worksheets/sheet1.xml"), std::string::npos) << page_parts;
  // Made by the browser's clock, as the command's by the machine's: the same day.
  const std::string made = page_parts.substr(page_parts.rfind('\t') + 1), tool_made = tool_parts.substr(tool_parts.rfind('\t') + 1);
  EXPECT_EQ(made.substr(0, 10), tool_made.substr(0, 10)) << made << " / " << tool_made;
  EXPECT_EQ(made.size(), std::string("2026-03-09T10:15:00Z 2026-03-09T10:15:00Z\n").size()) << made;
  // The teacher's download replaced by a run of the command, as one of its own workbooks.
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --xlsx page.xlsx poste1.BIL"), 0) << ReadWholeFile(folder + "/err.txt");
  EXPECT_NE(ReadWholeFile(folder + "/page.xlsx"), workbook);

  // New logs: the workbook is theirs, the last one's gone with them.
  WriteWholeFile(folder + "/poste3.BIL", LogRun("Marc", "Vendredi  le  13/3/2026", 4, 30));
  DropLogs(page, {folder + "/poste3.BIL"});
  ASSERT_TRUE(WaitFor("TavProf.state().runs === 1 && !TavProf.state().reading"));
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --xlsx BILAN3.xlsx poste3.BIL"), 0);
  WriteWholeFile(folder + "/page3.xlsx", DownloadFile(page, "xlsx", "BILAN.xlsx"));
  const std::string parts3 = WorkbookParts(folder, "page3.xlsx"), tool3 = WorkbookParts(folder, "BILAN3.xlsx");
  EXPECT_EQ(parts3.substr(0, parts3.rfind('\t')), tool3.substr(0, tool3.rfind('\t')));
}

// A site built where Debian's sources of libxlsxwriter could not be had: its module has no
// workbook (here the module told so). The page says the command makes it, offers no
// button, and still gives the CSV file.
TEST_F(ProfPage, WithoutItsLibraryThePageLeavesTheWorkbookToTheCommand) {
  // As for the failing worker below: the stand-in once the service worker holds the site,
  // dated later than the copy it holds.
  ASSERT_TRUE(WaitFor("navigator.serviceWorker.controller !== null"));
  std::filesystem::rename(page.site + "/prof.js", page.site + "/prof_vrai.js");
  WriteWholeFile(page.site + "/prof.js",
                 "(function () { var r = new XMLHttpRequest(); r.open('GET', 'prof_vrai.js', false); r.send();"
                 " (0, eval)(r.responseText); })();\n"
                 "Module._ProfHasXlsx = function () { return 0; };\n"
                 "Module._ProfReportXlsx = function () { return -1; };\n");
  std::filesystem::last_write_time(page.site + "/prof.js",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  // The page already loaded the real one: not from the browser's cache this time.
  Call(page.browser, "Network.enable", "{}");
  Call(page.browser, "Network.setCacheDisabled", "{\"cacheDisabled\":true}");
  ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "prof.html")));
  ASSERT_TRUE(WaitFor("TavProf.state().ready"));
  EXPECT_FALSE(Evaluate(page.browser, "TavProf.state().workbook").boolean);
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('xlsx').hidden").boolean);
  EXPECT_FALSE(Evaluate(page.browser, "document.getElementById('sans-classeur').hidden").boolean);
  EXPECT_EQ(PageText(page, "sans-classeur"),
            "Le classeur BILAN.xlsx (dates et nombres typés), cette page ne le fait pas : la commande le fait, "
            "tav-bilan --xlsx BILAN.xlsx TAV.BIL…");
  WriteWholeFile(folder + "/poste1.BIL", LogRun("Paul", "Mardi  le  10/3/2026", 6, 47));
  DropLogs(page, {folder + "/poste1.BIL"});
  ASSERT_TRUE(WaitFor("TavProf.state().progress === 1 && !TavProf.state().reading"));
  EXPECT_EQ(PageText(page, "bilan-resume"), "1 journal, 1 passage");
  EXPECT_EQ(PageText(page, "message"), "");
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('xlsx').disabled").boolean);
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --csv BILAN.csv poste1.BIL"), 0);
  EXPECT_EQ(DownloadFile(page, "csv", "BILAN.csv"), ReadWholeFile(folder + "/BILAN.csv"));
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
  ASSERT_TRUE(WaitFor("TavProf.state().progress === 1 && !TavProf.state().reading"));
  EXPECT_EQ(PageText(page, "bilan-resume"), "1 journal, 0 passage");
  EXPECT_EQ(PageText(page, "bilan-problemes"), "TAV.BIL, ligne 1 : ligne illisible, ignorée : [x]");
}

// A school's runs over many days: a different pupil for each of `pupils`, a run of
// a level each. The weekday is worked out from 2026-03-02, a Monday.
std::string SchoolLog(int runs, int pupils) {
  const char* const days[7] = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
  std::string log;
  for (int k = 0; k < runs; ++k) {
    const int p = k % pupils, day = 2 + k % 28;  // 2 to 29 March
    const std::string name = std::string("Eleve") + char('A' + p % 26) + char('a' + p / 26 % 26) + char('a' + p / 676 % 26);
    log += LogRun(name, std::string(days[(day - 2) % 7]) + "  le  " + std::to_string(day) + "/3/2026", k % 40, k % 101);
  }
  return log;
}

// Sixty thousand runs, more than the page shows: it reads them all without stopping, says
// that the class page is the command's to make, and gives the whole table in its CSV.
TEST_F(ProfPage, ALogOfMoreRunsThanThePageShowsStillGivesItsTable) {
  WriteWholeFile(folder + "/annee.BIL", SchoolLog(60000, 3000));
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --csv BILAN.csv --xlsx BILAN.xlsx annee.BIL"), 0);
  Evaluate(page.browser, "window.seen = []; setInterval(function () { seen.push(TavProf.state().progress); }, 5), 0");
  ASSERT_TRUE(ChooseFiles(page, "journaux", {folder + "/annee.BIL"}));
  ASSERT_TRUE(WaitFor("TavProf.state().progress === 1 && !TavProf.state().reading", 120000));
  EXPECT_EQ(PageText(page, "bilan-resume"), "1 journal, 60\u202f000 passages");
  EXPECT_EQ(PageText(page, "message"),
            "Ces journaux comptent 60\u202f000 passages : cette page montre le bilan de 10\u202f000 passages au plus. "
            "Le tableau BILAN.csv les a tous ; la page entière, la commande tav-bilan la fait : tav-bilan --html BILAN.html TAV.BIL…");
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('bilan').hidden").boolean);
  EXPECT_TRUE(Evaluate(page.browser, "seen.some(function (p) { return p > 0 && p < 1; })").boolean)
      << "the page kept running while the worker read, and its bar moved";
  EXPECT_TRUE(DownloadFile(page, "csv", "BILAN.csv") == ReadWholeFile(folder + "/BILAN.csv"));
  // And the workbook of them all, the command's.
  if (!Evaluate(page.browser, "TavProf.state().workbook").boolean) return;
  WriteWholeFile(folder + "/page.xlsx", DownloadFile(page, "xlsx", "BILAN.xlsx"));
  const std::string parts = WorkbookParts(folder, "page.xlsx"), tool = WorkbookParts(folder, "BILAN.xlsx");
  EXPECT_EQ(parts.substr(0, parts.rfind('\t')), tool.substr(0, tool.rfind('\t')));
}

// A log of two hundred thousand unreadable lines (a file of another kind dropped there):
// the first hundred listed, the others counted, on the page and in its class page, as the
// command's page lists them.
TEST_F(ProfPage, UnreadableLinesAreListedUpToAHundredAndTheOthersCounted) {
  std::string log = LogRun("Paul", "Mardi  le  10/3/2026", 6, 47);
  for (int k = 0; k < 200000; ++k) log += "ceci n'est pas un journal " + std::to_string(k) + "\r\n";
  WriteWholeFile(folder + "/autre.BIL", log);
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --html BILAN.html autre.BIL"), 0);
  ASSERT_TRUE(ChooseFiles(page, "journaux", {folder + "/autre.BIL"}));
  ASSERT_TRUE(WaitFor("TavProf.state().progress === 1 && !TavProf.state().reading", 120000));
  const std::string problems = PageText(page, "bilan-problemes");
  EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 100) << "a hundred lines and the count";
  EXPECT_EQ(problems.rfind("autre.BIL, ligne 10 : ligne illisible, ignorée : [ceci n'est pas un journal 0]", 0), 0u);
  EXPECT_EQ(problems.substr(problems.rfind('\n') + 1),
            "… et 199900 autre(s) ligne(s) illisible(s), que la commande tav-bilan nomme toutes.");
  EXPECT_EQ(Text("TavProf.state().html"), ReadWholeFile(folder + "/BILAN.html"));
  EXPECT_NE(ReadWholeFile(folder + "/BILAN.html").find("<p id=\"autres\" class=\"alerte\">… et 199900 autre(s)"), std::string::npos);
  EXPECT_FALSE(Evaluate(page.browser, "document.getElementById('bilan').hidden").boolean);
}

// Logs larger than the page reads at once are not read: the page says so and names the
// command, which reads them.
TEST_F(ProfPage, LogsPastThePagesBoundAreLeftToTheCommand) {
  WriteWholeFile(folder + "/gros.BIL", "");
  std::filesystem::resize_file(folder + "/gros.BIL", (256u << 20) + 1);  // sparse: no room on the disk
  ASSERT_TRUE(ChooseFiles(page, "journaux", {folder + "/gros.BIL"}));
  ASSERT_TRUE(WaitFor("document.getElementById('message').textContent !== ''"));
  EXPECT_EQ(PageText(page, "message"), "Ces journaux font 257 Mo : cette page en lit 256 Mo au plus. La commande tav-bilan "
                                       "les lit (1024 Mo par journal) : tav-bilan --html BILAN.html TAV.BIL…");
  EXPECT_FALSE(Evaluate(page.browser, "TavProf.state().reading").boolean);
  EXPECT_TRUE(Evaluate(page.browser, "document.getElementById('csv').disabled").boolean);
}

// The class table and a pupil's, at the widths a teacher meets: a 1280-pixel window, the
// teacher page's frame in it, a tablet held upright. Each fits, or says above it that it
// continues to the right; then wheeled there (a trusted input), its last column shows.
TEST_F(ProfPage, TheReportsTablesFitOrVisiblyScroll) {
  std::string log;
  for (const char* name : {"Jean-Baptiste", "Marie Claire", "Maximilien"})
    log += LogRun(name, "Mardi  le  10/3/2026", 6, 47) + LogRun(name, "Jeudi  le  12/3/2026", 9, 88);
  WriteWholeFile(folder + "/TAV.BIL", log);
  ASSERT_EQ(RunIn(folder, Tool("tav-bilan") + " --html '" + page.site + "/bilan.html' TAV.BIL"), 0);
  ASSERT_TRUE(ChooseFiles(page, "journaux", {folder + "/TAV.BIL"}));
  ASSERT_TRUE(WaitFor("TavProf.state().progress === 1 && !TavProf.state().reading"));
  const int frame = Evaluate(page.browser, "document.getElementById('bilan').clientWidth").Int();
  EXPECT_GT(frame, 1000);
  struct Width {
    const char* what;
    int width, height;
    bool mobile;
  };
  const Width widths[] = {{"a 1280-pixel window", 1280, 800, false},
                          {"the teacher page's frame", frame, 600, false},
                          {"a tablet held upright", 768, 1024, true}};
  for (const Width& w : widths) {
    Call(page.browser, "Emulation.setDeviceMetricsOverride",
         "{\"width\":" + std::to_string(w.width) + ",\"height\":" + std::to_string(w.height) +
             ",\"deviceScaleFactor\":1,\"mobile\":" + (w.mobile ? "true" : "false") + "}");
    ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "bilan.html")));
    ASSERT_TRUE(WaitFor("document.readyState === 'complete'"));
    for (const char* table : {"#classe", "table.passages"}) {
      const std::string box = "document.querySelector('" + std::string(table) + "').parentElement";
      const std::string last = "document.querySelector('" + std::string(table) + " tr th:last-child').getBoundingClientRect().right";
      const bool fits = Evaluate(page.browser, last + " <= innerWidth").boolean;
      if (!fits) {
        EXPECT_FALSE(Evaluate(page.browser, box + ".previousElementSibling.hidden").boolean) << w.what << " " << table;
        EXPECT_EQ(Text(box + ".previousElementSibling.textContent"), "→ Le tableau continue à droite : faites-le défiler.");
        Evaluate(page.browser, box + ".scrollIntoView(), 0");
        const Json r = Evaluate(page.browser, "(function () { var r = " + box + ".getBoundingClientRect();"
                                              " return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()");
        const std::string at = "\"x\":" + std::to_string(r["x"].number) + ",\"y\":" + std::to_string(r["y"].number);
        Call(page.browser, "Input.dispatchMouseEvent", "{\"type\":\"mouseWheel\"," + at + ",\"deltaX\":5000,\"deltaY\":0}");
        WaitFor(box + ".scrollLeft > 0");
      }
      EXPECT_TRUE(WaitFor(last + " <= innerWidth + 0.5", 2000)) << w.what << " " << table;
      EXPECT_GE(Evaluate(page.browser, last).number, 0) << w.what << " " << table;
    }
  }
}

// The worker that reads the logs stops (its module out of memory, here made to fail on one
// log): the page says so and names the command, and the next logs are read by a new one.
TEST_F(ProfPage, AReadingThatStopsLeavesThePageWorking) {
  // The failing worker takes the real one's place on the server once the page's service
  // worker has kept the site: before, its install could still be fetching the real one,
  // and the browser would give the page that very answer. The service worker asks the
  // server again at each fetch; the file's date is a second later at least than the copy
  // it holds, as the server's dates count.
  ASSERT_TRUE(WaitFor("navigator.serviceWorker.controller !== null"));
  std::filesystem::rename(page.site + "/prof_worker.js", page.site + "/prof_worker_vrai.js");
  WriteWholeFile(page.site + "/prof_worker.js",
                 "importScripts('prof_worker_vrai.js');\n"
                 "var vrai = onmessage;\n"
                 "onmessage = function (e) {\n"
                 "  if (e.data.kind === 'bilan' && e.data.logs[0].name === 'casse.BIL') throw new Error('abort');\n"
                 "  vrai(e);\n"
                 "};\n");
  std::filesystem::last_write_time(page.site + "/prof_worker.js",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  WriteWholeFile(folder + "/casse.BIL", LogRun("Paul", "Mardi  le  10/3/2026", 6, 47));
  WriteWholeFile(folder + "/poste1.BIL", LogRun("Anne", "Lundi  le  9/3/2026", 9, 88));
  ASSERT_TRUE(ChooseFiles(page, "journaux", {folder + "/casse.BIL"}));
  ASSERT_TRUE(WaitFor("document.getElementById('message').textContent !== ''"));
  EXPECT_EQ(PageText(page, "message"), "La lecture des journaux s'est arrêtée (mémoire du navigateur insuffisante ?). "
                                       "La commande tav-bilan les lit : tav-bilan --html BILAN.html TAV.BIL…");
  EXPECT_FALSE(Evaluate(page.browser, "TavProf.state().reading").boolean);
  ASSERT_TRUE(ChooseFiles(page, "journaux", {folder + "/poste1.BIL"}));
  ASSERT_TRUE(WaitFor("TavProf.state().progress === 1 && !TavProf.state().reading"));
  EXPECT_EQ(PageText(page, "bilan-resume"), "1 journal, 1 passage");
  EXPECT_EQ(PageText(page, "message"), "");
}

// Directory entries come in no set order. Sorting gives the page and the tool one same sequence,
// which the byte for byte comparison relies on.
std::vector<std::string> LevelModels(int level) {
  std::vector<std::string> models;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TAV_SOURCE_DIR) + "/data/level" + std::to_string(level)))
    if (entry.path().extension() == ".stl") models.push_back(entry.path().string());
  std::sort(models.begin(), models.end());
  return models;
}

// Each path gets a leading space, so the result can follow a command directly. A path must hold no
// single quote.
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
  EXPECT_EQ(Text("document.querySelectorAll('#liste-modeles li')[2].querySelector('.refus').textContent"), " refusé : " + why);

  ASSERT_EQ(RunIn(folder, Tool("tav-levels") + " build TAV2.NBR" + Quoted(models)), 0) << ReadWholeFile(folder + "/err.txt");
  const std::string level = DownloadFile(page, "telecharger-niveau", "TAV2.NBR");
  EXPECT_EQ(level.size(), 4u * 4848u);
  EXPECT_TRUE(level == ReadWholeFile(folder + "/TAV2.NBR")) << "the page's level differs from the tool's";

  // The contact sheet of `build --planche`, of its size, drawn: the refused model keeps a
  // row, empty, as nothing of it could be drawn.
  int width = 0, height = 0;
  ContactSheetSize(5, width, height);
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

// A model exported with its top along Y: its two menus turn it, and it is drawn again at
// once, alone, as `tav-levels build --face -z --dessus -y` draws it; a model refused for
// its detail keeps its row on the sheet, in red.
TEST_F(ProfPage, AModelIsTurnedByItsMenusAndARefusedOneIsShownInRed) {
  const std::string fixtures = std::string(TAV_SOURCE_DIR) + "/tests/fixtures/models/";
  WriteWholeFile(folder + "/poches.stl", models::BinaryStl(models::Voxels(
      17, 17, 3, 4, [](int i, int j, int k) { return !(k == 2 && i % 2 == 1 && j % 2 == 1); })));
  const std::vector<std::string> chosen = {fixtures + "palier.stl", fixtures + "equerre_y_haut.stl", folder + "/poches.stl"};
  ASSERT_TRUE(ChooseFiles(page, "modeles", chosen));
  ASSERT_TRUE(WaitFor("TavProf.state().models.length === 3"));
  Build();
  EXPECT_EQ(Evaluate(page.browser, "TavProf.state().refused").Int(), 1);
  EXPECT_GE(Evaluate(page.browser, "TavProf.state().progressTold").Int(), 3 * 8) << "the bar moves within each model";
  // The sheet: three rows, the refused one with red in it (the palette's red, 170, 0, 0).
  int width = 0, height = 0;
  ContactSheetSize(3, width, height);
  EXPECT_EQ(Evaluate(page.browser, "document.getElementById('planche').height").Int(), height);
  const std::string redRows = Text(
      "(function () { var c = document.getElementById('planche'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, rows = [0, 0, 0];"
      " for (var i = 0; i < d.length; i += 4) if (d[i] === 170 && d[i + 1] === 0 && d[i + 2] === 0) {"
      " var y = Math.floor(i / 4 / c.width); if (y >= 28) rows[Math.min(2, Math.floor((y - 28) / 194))] += 1; }"
      " return rows.map(function (n) { return n > 0 ? 'r' : '-'; }).join(''); })()");
  EXPECT_EQ(redRows, "--r");
  // Its menus turn the second model; its row is built again alone.
  const int told = Evaluate(page.browser, "TavProf.state().progressTold").Int();
  const std::string settled = "!TavProf.state().building && TavProf.state().models[1].done";
  for (const char* menu : {"face", "dessus"})
    ASSERT_TRUE(WebChooseOption(page, std::string("document.querySelectorAll('#liste-modeles li')[1].querySelector('select.") +
                                          menu + "')", std::string(menu) == std::string("face") ? "-z" : "-y", settled));
  EXPECT_EQ(Evaluate(page.browser, "TavProf.state().models[1].face + TavProf.state().models[1].top").text, "-z-y");
  // A step of a menu at a time, each one building the model again: three in all.
  EXPECT_LT(Evaluate(page.browser, "TavProf.state().progressTold").Int() - told, 3 * 12) << "the others are not built again";
  ASSERT_EQ(RunIn(folder, Tool("tav-levels") + " build --garder TAV4.NBR '" + chosen[0] + "' --face -z --dessus -y '" +
                              chosen[1] + "' '" + chosen[2] + "'"),
            1);
  EXPECT_FALSE(Evaluate(page.browser, "document.getElementById('telecharger-niveau').disabled").boolean);
  Evaluate(page.browser, "document.getElementById('telecharger-niveau').scrollIntoView(), 0");
  const std::string level = DownloadFile(page, "telecharger-niveau", "TAV4.NBR");
  EXPECT_EQ(level.size(), 2u * 4848u);
  EXPECT_TRUE(level == ReadWholeFile(folder + "/TAV4.NBR")) << "the page's level differs from the tool's";
  KeepScreenshot("prof-orientation", "niveau");
}

// A bush and a knurled disc of 100 000 facets each: the page keeps the bush and refuses
// the disc with the tool's own reasons, its level the tool's byte for byte, and says
// how long it took.
TEST_F(ProfPage, PartsOfAHundredThousandFacetsAreBuiltAsByTheTool) {
  WriteWholeFile(folder + "/douille.stl", models::BinaryStl(models::Cylinder(30, 22, 25000)));
  WriteWholeFile(folder + "/molette.stl", models::BinaryStl(models::KnurledDisc(25000, 30, 8)));
  ASSERT_TRUE(ChooseFiles(page, "modeles", {folder + "/douille.stl", folder + "/molette.stl"}));
  ASSERT_TRUE(WaitFor("TavProf.state().models.length === 2"));
  Build();
  EXPECT_EQ(Evaluate(page.browser, "TavProf.state().refused").Int(), 1);
  std::printf("[ measure  ] two models of 100 000 facets built in the browser in %.0f ms\n",
              Evaluate(page.browser, "TavProf.state().buildMs").number);
  EXPECT_EQ(RunIn(folder, Tool("tav-levels") + " build --garder TAV1.NBR douille.stl molette.stl"), 1);
  const std::string said = ReadWholeFile(folder + "/err.txt"), from = "molette.stl : ";
  std::string told;
  for (size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = said.substr(at, end - at);
    if (line.find(from) != std::string::npos) told += (told.empty() ? "" : " ; ") + line.substr(line.find(from) + from.size());
  }
  EXPECT_EQ(Text("TavProf.state().models[1].problems.join(' ; ')"), told);
  const std::string name = Text("'TAV' + document.getElementById('numero').value + '.NBR'");
  const std::string level = DownloadFile(page, "telecharger-niveau", name);
  EXPECT_EQ(level.size(), 4848u);
  EXPECT_TRUE(level == ReadWholeFile(folder + "/TAV1.NBR")) << name << ", " << ReadWholeFile(folder + "/err.txt");
}

TEST_F(ProfPage, ABundledLevelBuildsInTheBrowserAsWithTheTool) {
  const std::vector<std::string> models = LevelModels(4);
  ASSERT_TRUE(ChooseFiles(page, "modeles", models));
  // The build must not start before all the chosen files are in the list, or the level would lack
  // objects.
  ASSERT_TRUE(WaitFor("TavProf.state().models.length === " + std::to_string(models.size())));
  Build();
  EXPECT_EQ(Evaluate(page.browser, "TavProf.state().refused").Int(), 0);
  const double ms = Evaluate(page.browser, "TavProf.state().buildMs").number;
  // The time is only printed; no limit is set on it.
  std::printf("[ measure  ] level 4's %zu models built in the browser in %.0f ms\n", models.size(), ms);
  ASSERT_EQ(RunIn(folder, Tool("tav-levels") + " build TAV4.NBR" + Quoted(models)), 0);
  EXPECT_TRUE(DownloadFile(page, "telecharger-niveau", "TAV4.NBR") == ReadWholeFile(folder + "/TAV4.NBR"));
}

}  // namespace
