// tav-bilan on logs written by real runs of the program: pupils on several dates, with
// the mouse and with the keyboard pointer, a run killed, a run on a full disk, and the
// same log damaged. The table's numbers must be those the runs produced; the CSV file is
// read back by Python's csv module, the page loaded in headless Chromium.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "e2e_driver.h"
#include "platform/cp437.h"
#include "reliability_support.h"
#include "support/headless.h"
#include "support/level_fixture.h"

namespace {

const std::string Tool = TAV_BILAN_BINARY;

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a run of the log says, read from the log's UTF-8 text by patterns, apart from the
// tool: name, date, time, then the five numbers of each level line and of the totals.
struct Expected {
  std::string name, date, time, levels, total, score;
  std::string end = "";  // the CSV's Passage column
};

std::string Five(const std::smatch& m) {
  return m[2].str() + "/" + m[3].str() + "/" + m[4].str() + "/" + m[5].str() + "/" + m[6].str();
}

// The runs' level lines in the table's order, by level; none of these runs leaves a
// level twice.
std::string LevelsInOrder(const std::map<int, std::string>& levels) {
  std::string text;
  for (const auto& [level, five] : levels) text += "N" + std::to_string(level) + " " + five + " ";
  return text;
}

std::vector<Expected> FromLog(const std::string& log) {
  std::vector<Expected> runs;
  std::vector<std::map<int, std::string>> levels;
  const std::regex header(R"(^ (.+)    \w+  le  (\d+)/(\d+)/(\d+)  à ([ \d]\d):([ \d]\d) $)");
  const std::regex counts(R"(^(?: Niveau (\d)|  Total :)   Bon: *(-?\d+)  Mauvais: *(-?\d+)  Points: *(-?\d+)  Temps: *(-?\d+)mn   Nb Objet: *(\d+)$)");
  const std::regex score(R"(^  SCORE : *(\d+)$)");
  std::istringstream in(Utf8(log));
  std::smatch m;
  auto two = [](const std::string& s) { return (std::stoi(s) < 10 ? "0" : "") + std::to_string(std::stoi(s)); };
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_match(line, m, header)) {
      runs.push_back({m[1], two(m[2]) + "/" + two(m[3]) + "/" + m[4].str(), two(m[5]) + ":" + two(m[6]), "", "", ""});
      levels.emplace_back();
    } else if (std::regex_match(line, m, counts) && !runs.empty()) {
      if (m[1].matched) levels.back()[std::stoi(m[1])] = Five(m);
      else runs.back().total = Five(m) + " ";
    } else if (std::regex_match(line, m, score) && !runs.empty()) {
      runs.back().score = m[1];
    }
  }
  for (size_t k = 0; k < runs.size(); ++k) runs[k].levels = LevelsInOrder(levels[k]);
  return runs;
}

// The same from the tool's CSV file, as Python's csv module reads it.
std::vector<Expected> FromCsv(const std::string& folder, const std::string& csv) {
  const std::string script =
      "import csv\n"
      "with open('" + csv + "', encoding='utf-8-sig', newline='') as f:\n"
      "  rows = list(csv.reader(f, delimiter=';'))\n"
      "for r in rows[1:]:\n"
      "  levels = ''.join('N%d %s ' % (k + 1, '/'.join(r[3 + 5 * k:8 + 5 * k])) for k in range(4) if r[3 + 5 * k])\n"
      "  total = '/'.join(r[23:28]) + ' ' if r[23] else ''\n"
      "  y, m, d = r[1].split('-')\n"
      "  assert r[2].startswith(r[1] + 'T') and r[2].endswith(':00'), r[2]\n"
      "  print('\\t'.join([r[0], d + '/' + m + '/' + y, r[2][11:16], levels, total, r[28], r[30]]))\n";
  WriteWholeFile(folder + "/read.py", script);
  EXPECT_EQ(Shell("cd '" + folder + "' && /usr/bin/python3 read.py > cells.txt"), 0);
  std::vector<Expected> rows;
  std::istringstream in(ReadWholeFile(folder + "/cells.txt"));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> c;
    for (size_t at = 0;; at = line.find('\t', at) + 1) {
      c.push_back(line.substr(at, line.find('\t', at) - at));
      if (line.find('\t', at) == std::string::npos) break;
    }
    if (c.size() == 7) rows.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6]});
  }
  return rows;
}

// The log's order is that of the runs; the table's is by pupil then date. Both sorted
// the same way, they must match run for run.
void SortLikeTheTable(std::vector<Expected>& runs) {
  auto key = [](const Expected& e) {
    std::string upper = e.name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper + "|" + e.date.substr(6) + e.date.substr(3, 2) + e.date.substr(0, 2) + e.time;
  };
  std::stable_sort(runs.begin(), runs.end(), [&](const Expected& a, const Expected& b) { return key(a) < key(b); });
}

std::string Describe(const Expected& e) {
  return e.name + " | " + e.date + " | " + e.time + " | " + e.levels + "| " + e.total + "| " + e.score;
}

void ExpectSameRuns(std::vector<Expected> log, const std::vector<Expected>& table) {
  SortLikeTheTable(log);
  ASSERT_EQ(log.size(), table.size());
  for (size_t k = 0; k < log.size(); ++k) EXPECT_EQ(Describe(table[k]), Describe(log[k])) << "run " << k;
}

// A run ended (its script closed, the program waited for) however its scope is left.
struct EndingRun {
  TavRun run;
  ~EndingRun() { EndTavRun(run); }
};

// The page as headless Chromium leaves it once loaded and its scripts run, with the
// console's messages; a fresh profile each time, and no sandbox only for the superuser,
// whom Chromium refuses to run sandboxed.
std::string LoadInChromium(const std::string& folder, const std::string& page, std::string& console) {
  const std::string profile = folder + "/chromium-profile";
  std::filesystem::remove_all(profile);
  const std::string command = "cd '" + folder + "' && timeout 120 /usr/bin/chromium --headless --disable-gpu " +
                              (::geteuid() == 0 ? "--no-sandbox " : "") +
                              "--no-first-run --disable-background-networking --disable-component-update --disable-sync "
                              "--user-data-dir='" + profile + "' --enable-logging=stderr --v=0 --dump-dom 'file://" +
                              folder + "/" + page + "' > dom.html 2> chromium.txt";
  EXPECT_EQ(Shell(command), 0) << ReadWholeFile(folder + "/chromium.txt");
  console.clear();
  std::istringstream in(ReadWholeFile(folder + "/chromium.txt"));
  for (std::string line; std::getline(in, line);)
    if (line.find(":CONSOLE") != std::string::npos) console += line + "\n";
  return ReadWholeFile(folder + "/dom.html");
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The class table of the page holds the runs, without a script error; a click on the
// score's title sorts the rows by score, the runs cut short (no score) first.
void ExpectPageWorks(const std::string& folder, size_t runs, size_t cut, size_t none) {
  std::string console;
  const std::string dom = LoadInChromium(folder, "bilan.html", console);
  EXPECT_EQ(console, "");
  const std::string table = dom.substr(dom.find("<table id=\"classe\""));
  EXPECT_EQ(Occurrences(table.substr(0, table.find("</table>")), "<tr"), 2 + runs);
  EXPECT_EQ(Occurrences(dom, "<tr class=\"incomplet\">"), 2 * cut) << "in the class table and the pupil's";
  EXPECT_EQ(Occurrences(dom, "<tr class=\"aucun\">"), 2 * none) << "in the class table and the pupil's";
  EXPECT_EQ(Occurrences(dom, ">aucun niveau</td>"), 2 * none);
  EXPECT_EQ(dom.find("Lignes illisibles"), std::string::npos);
  std::string page = ReadWholeFile(folder + "/bilan.html");
  page.insert(page.rfind("</body>"),
              "<script>var t = document.getElementById('classe');\n"
              "document.querySelector('th[data-col=\"28\"]').click();\n"
              "var p = document.createElement('pre'); p.id = 'ordre';\n"
              "p.textContent = Array.prototype.map.call(t.tBodies[0].rows, function (r) { return r.cells[28].dataset.v; }).join(',');\n"
              "document.body.appendChild(p);</script>\n");
  WriteWholeFile(folder + "/sorted.html", page);
  const std::string sorted = LoadInChromium(folder, "sorted.html", console);
  EXPECT_EQ(console, "");
  const size_t at = sorted.find("<pre id=\"ordre\">");
  ASSERT_NE(at, std::string::npos);
  const std::string order = sorted.substr(at + 16, sorted.find("</pre>", at) - at - 16);
  std::vector<int> scores;
  std::istringstream in(order);
  for (std::string v; std::getline(in, v, ',');) scores.push_back(v.empty() ? -1 : std::stoi(v));
  ASSERT_EQ(scores.size(), runs) << order;
  EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end())) << order;
  EXPECT_EQ(std::count(scores.begin(), scores.end(), -1), static_cast<long>(cut + none)) << order;
}

class BilanOfRealRuns : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    PrepareDriver();
    folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    for (int k = 1; k <= 4; ++k) WriteFixtureLevel(folder + "/TAV" + std::to_string(k) + ".NBR", 2);
  }
  void TearDown() override { RemoveFolder(folder); }

  void Begin(TavRun& run, const std::string& name, const std::string& when, int level) {
    std::filesystem::remove(folder + "/feed");  // the pipe of the run before
    ASSERT_TRUE(StartTavRun(run, folder, GetParam() ? std::vector<std::string>{"c"} : std::vector<std::string>{}));
    SendScript(run, when);
    ClickIn(run, SuiteBox());
    SendScript(run, "type " + name + "\nkey Enter\n");
    ClickIn(run, LevelRowBox(level));
  }
  // right placements of the views in thumbnail order, after `wrong` wrong ones.
  void Place(TavRun& run, int right, int wrong) {
    ThumbView views[7];
    ReadThumbnails(TakeShot(run, "object"), views);
    for (int k = 0; k < wrong; ++k) {
      ClickIn(run, ThumbBox(1));
      ClickIn(run, PlaceBoxOf(views[1].code == 7 ? 2 : views[1].code + 1));
    }
    for (int k = 1; k <= right; ++k) {
      ClickIn(run, ThumbBox(k));
      ClickIn(run, PlaceBoxOf(views[k].code));
    }
  }
  void QuitAndLeave(TavRun& run) {
    ClickIn(run, QuitBox());
    ClickIn(run, ConfirmOkBox());
    TakeShot(run, "results");
    ClickIn(run, ResultsOkBox());
    EXPECT_EQ(WaitTavEnd(run), 0);
  }
  // A run on one level: `right` views placed after `wrong` wrong placements, then Quit.
  void PlainRun(const std::string& name, const std::string& when, int level, int right, int wrong) {
    EndingRun ending;
    ASSERT_NO_FATAL_FAILURE(Begin(ending.run, name, when, level));
    Place(ending.run, right, wrong);
    QuitAndLeave(ending.run);
  }
  // A run in mouse mode, its script fed through a pipe, killed once it has read it all.
  void KilledRun(const std::string& lines) {
    ScriptPipe pipe;
    ASSERT_TRUE(MakeScriptPipe(folder, pipe));
    ChildOptions options;
    const int pid = StartBinary(folder, pipe.path, options);
    ASSERT_TRUE(OpenScriptPipe(pipe, pid));
    ASSERT_TRUE(Feed(pipe, lines + "shot killed-here\n"));
    ASSERT_TRUE(WaitForFile(folder + "/killed-here.png"));
    ::kill(pid, SIGKILL);
    EXPECT_EQ(FinishChild(pid, folder, options).code, 128 + SIGKILL);
    CloseScriptPipe(pipe);
    std::filesystem::remove(pipe.path);
  }

  std::string folder;
};

TEST_P(BilanOfRealRuns, TheTableHoldsWhatTheRunsWrote) {
  ASSERT_NO_FATAL_FAILURE(PlainRun("Paul", "date 2026-03-09\ntime 10:00:00\n", 1, 6, 1));
  {
    EndingRun ending;
    TavRun& run = ending.run;
    ASSERT_NO_FATAL_FAILURE(Begin(run, "Anne Marie", "date 2026-03-10\ntime 14:05:00\n", 2));
    Place(run, 2, 2);
    ClickIn(run, LevelButtonBox());
    ClickIn(run, LevelRowBox(1));
    Place(run, 1, 0);
    QuitAndLeave(run);
  }
  // Switched off in level 2, after a line for level 1.
  ASSERT_NO_FATAL_FAILURE(KilledRun("time 08:30:00\ndate 2026-03-11\n" + ClickLine(SuiteBox()) + "type Zoe\nkey Enter\n" +
            ClickLine(LevelRowBox(1)) + ClickLine(LevelButtonBox()) + ClickLine(LevelRowBox(2))));
  // A disk with room for the header's first line only: the run's block cannot be
  // appended, and its journal waits for the next program started in the folder.
  ChildOptions full;
  full.fileSizeLimit = static_cast<long>(std::filesystem::file_size(folder + "/TAV.BIL")) + 60;
  WriteWholeFile(folder + "/full.txt", "date 2026-03-11\ntime 09:00:00\n" + ClickLine(SuiteBox()) + "type Lea\nkey Enter\n" +
                                           ClickLine(LevelRowBox(1)) + QuitLines());
  EXPECT_EQ(RunBinary(folder, folder + "/full.txt", full).code, 0);
  // The window closed on the level screen (the next morning: the clock starts at 09:00):
  // the header alone, and nothing lost.
  WriteWholeFile(folder + "/gone.txt", "date 2026-03-12\ntime 08:00:00\n" + ClickLine(SuiteBox()) + "type Marc\nkey Enter\nclose\n");
  EXPECT_EQ(RunBinary(folder, folder + "/gone.txt", ChildOptions{}).code, 0);
  ASSERT_NO_FATAL_FAILURE(PlainRun("paul", "date 2026-03-12\ntime 16:45:00\n", 1, 3, 2));
  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  std::vector<LogRun> written;
  ASSERT_EQ(CheckResultsLog(log, &written, true), "") << "the runs wrote a log of whole lines";
  const std::vector<Expected> expected = FromLog(log);
  ASSERT_EQ(expected.size(), 6u);
  EXPECT_EQ(Describe(expected[0]).substr(0, 38), "Paul | 09/03/2026 | 10:00 | N1 6/1/25/");
  EXPECT_EQ(expected[1].levels.substr(0, 26), "N1 1/0/5/0/0 N2 2/2/0/0/0 ");
  // The killed run and the one on a full disk reach the log when paul's program starts,
  // before paul's own run.
  const auto named = [&](const std::string& name) {
    for (const Expected& e : expected)
      if (e.name == name) return e;
    return Expected{};
  };
  EXPECT_EQ(named("Zoe").levels, "N1 0/0/0/0/0 ");
  EXPECT_EQ(named("Zoe").score, "");
  EXPECT_EQ(named("Lea").levels, "N1 0/0/0/0/0 ");
  EXPECT_NE(named("Lea").score, "") << "the run on a full disk is whole once the next program appends it";
  EXPECT_EQ(named("Marc").levels, "");
  EXPECT_EQ(expected[5].name, "paul");
  EXPECT_EQ(expected[5].total.substr(0, 6), "3/2/5/");

  ASSERT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' --csv bilan.csv --html bilan.html TAV.BIL 2>problems.txt"), 0);
  EXPECT_EQ(ReadWholeFile(folder + "/problems.txt"), "");
  const std::vector<Expected> csv = FromCsv(folder, "bilan.csv");
  ExpectSameRuns(expected, csv);
  std::string ends;
  for (const Expected& row : csv) ends += row.name + " " + row.end + ", ";
  EXPECT_EQ(ends, "Anne Marie complet, Lea complet, Marc aucun niveau, Paul complet, paul complet, Zoe incomplet, ");
  ExpectPageWorks(folder, 6, 1, 1);
  ASSERT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' TAV.BIL > table.txt"), 0);
  const std::string table = ReadWholeFile(folder + "/table.txt");
  EXPECT_NE(table.find("Zoe         11/03/2026  08:30  0/0/0/0/0"), std::string::npos) << table;
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 + 1 + 6) << table;
  const size_t marc = table.find("\nMarc ");
  ASSERT_NE(marc, std::string::npos) << table;
  const std::string marcLine = table.substr(marc + 1, table.find('\n', marc + 1) - marc - 1);
  EXPECT_NE(marcLine.find("13/03/2026  08:00"), std::string::npos) << marcLine;
  EXPECT_EQ(marcLine.substr(marcLine.size() - 12), "aucun niveau") << marcLine;
  EXPECT_EQ(Occurrences(table, "aucun niveau"), 1u) << table;
  size_t cut = 0;
  for (size_t at = table.find("passage incomplet"); at != std::string::npos; at = table.find("passage incomplet", at + 1)) ++cut;
  EXPECT_EQ(cut, 1u) << "the killed run";
}

TEST_P(BilanOfRealRuns, ADamagedLogNamesItsLinesAndKeepsTheRest) {
  ASSERT_NO_FATAL_FAILURE(PlainRun("Paul", "date 2026-03-09\ntime 10:00:00\n", 1, 6, 2));
  ASSERT_NO_FATAL_FAILURE(PlainRun("Anne", "date 2026-03-10\ntime 11:00:00\n", 1, 4, 0));
  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(log.substr(at, end - at));
  ASSERT_EQ(lines.size(), 18u);
  // Line 3 (Paul's level line) cut, line 5 (his totals) with a field changed, random
  // bytes between the runs, and the last line cut in its middle.
  std::string damaged;
  for (size_t k = 0; k < lines.size(); ++k) {
    std::string line = lines[k];
    if (k == 2) line = line.substr(0, 30);
    if (k == 4) line.replace(line.find("Bon:"), 4, "Bin:");
    damaged += line + (k + 1 < lines.size() ? "\r\n" : "");
    if (k == 8) damaged += std::string("\x07\xFF\x00zz\x85", 6) + "\r\n";
  }
  damaged.resize(damaged.size() - 40);
  WriteWholeFile(folder + "/DAMAGED.BIL", damaged);
  ASSERT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' --csv bilan.csv DAMAGED.BIL TAV.BIL 2>problems.txt"), 0);
  const std::string problems = ReadWholeFile(folder + "/problems.txt");
  EXPECT_EQ(problems.substr(0, problems.find(" : [", 0)), "DAMAGED.BIL, ligne 3 : ligne illisible, ignorée");
  EXPECT_NE(problems.find("DAMAGED.BIL, ligne 5 : ligne illisible, ignorée"), std::string::npos) << problems;
  EXPECT_NE(problems.find("DAMAGED.BIL, ligne 7 : ligne hors de sa place dans un passage, ignorée : [  SCORE :"),
            std::string::npos) << problems;
  EXPECT_NE(problems.find("DAMAGED.BIL, ligne 9 : ligne hors de sa place"), std::string::npos) << problems;
  EXPECT_NE(problems.find("DAMAGED.BIL, ligne 10 : ligne illisible, ignorée : [?\xC2\xA0?zz\xC3\xA0]"), std::string::npos) << problems;
  EXPECT_NE(problems.find("DAMAGED.BIL, ligne 19 : ligne coupée, ignorée"), std::string::npos) << problems;
  EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 6) << problems;
  // From the damaged copy: Paul's run without its level line and totals, so cut short
  // for the table (its score and rule without totals are out of place); Anne's run whole but for
  // its last rule. From the log: both runs whole.
  const std::vector<Expected> table = FromCsv(folder, "bilan.csv");
  ASSERT_EQ(table.size(), 4u);
  const std::vector<Expected> whole = FromLog(log);
  EXPECT_EQ(Describe(table[0]), Describe(whole[1]));
  EXPECT_EQ(Describe(table[1]), Describe(whole[1]));
  EXPECT_EQ(Describe(table[2]), whole[0].name + " | " + whole[0].date + " | " + whole[0].time + " | | | ");
  EXPECT_EQ(Describe(table[3]), Describe(whole[0]));
}

INSTANTIATE_TEST_SUITE_P(Modes, BilanOfRealRuns, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Keyboard" : "Mouse"; });

}  // namespace
