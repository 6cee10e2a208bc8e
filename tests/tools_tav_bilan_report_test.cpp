// The reports of tav-bilan from read logs: the order of the rows, the text table's
// columns, the CSV file as a CSV reader reads it back, and the page's escaping.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "support/headless.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_bilan/report_html.h"
#include "tools/tav_bilan/report_rows.h"
#include "tools/tav_bilan/report_text.h"

namespace {

// Logs are in code page 437, where byte C4 is the horizontal box line, and their lines end with CR
// LF.
const std::string Rule = std::string(78, '\xC4') + "\r\n";

// Builds one run as a log holds it: header, rule, level lines, then blank line, totals, blank
// line, score, blank line, rule. A negative score stops after the level lines, which gives a run
// cut short. The totals are the same fixed text whatever the levels, so a test can tell totals
// read from their own line from totals added up. Byte 85 is "à" in code page 437.
std::string Run(const std::string& name, const std::string& dayAndDate, const std::string& levels, int score) {
  std::string run = " " + name + "    " + dayAndDate + "  \x85 10:15 \r\n" + Rule + levels;
  if (score < 0) return run;
  // Pads the score to three columns: 7 gives two spaces, 47 one, 100 none.
  return run + "\r\n  Total :   Bon:  12  Mauvais:   4  Points:   40  Temps:    9mn   Nb Objet:  2\r\n\r\n  SCORE : " +
         (score < 10 ? "  " : score < 100 ? " " : "") + std::to_string(score) + "\r\n\r\n" + Rule;
}

// The test for the text table looks for these five numbers as 6/2/20/4/1, so a change here must be
// made there too.
const std::string Level1 = " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    4mn   Nb Objet:  1\r\n";
const std::string Level3 = " Niveau 3   Bon:   0  Mauvais:   3  Points:  -45  Temps:   12mn   Nb Objet:  0\r\n";

LogReading Class() {
  LogReading reading;
  ReadResultsLog(Run("paul", "Mardi  le  10/3/2026", Level1 + Level1, 47) + Run("Anne", "Mercredi  le  11/3/2026", Level3, -1),
                 "salle1/TAV.BIL", reading);
  // The second log is added to the same reading, after the runs of the first: runs[0] stays paul's
  // of 10 March.
  ReadResultsLog(Run("Paul", "Lundi  le  9/3/2026", Level1, 90) + "garbage\r\n", "salle2/TAV.BIL", reading);
  return reading;
}

TEST(TavBilanReport, RowsGoByPupilThenDateWithALevelsLinesAdded) {
  const ReportTable rows = ReportRows(Class());
  ASSERT_EQ(rows.size(), 3u);
  // The log order is paul, Anne, Paul. The rows come out by pupil, upper and lower case alike,
  // then by date, so Paul's run of 9 March precedes paul's of 10 March although it was read last.
  EXPECT_EQ(rows[0].name, "Anne");
  EXPECT_FALSE(rows[0].complete);
  EXPECT_TRUE(rows[0].worked[2]);
  EXPECT_EQ(rows[0].level[2].points, -45);
  // Without a score there is no evaluation, rather than the one a score of 0 would get.
  EXPECT_EQ(RowEvaluation(rows[0]), "");
  EXPECT_EQ(rows[1].name, "Paul");
  EXPECT_EQ(DateText(rows[1].date), "09/03/2026");
  EXPECT_EQ(TimeText(rows[1].date), "10:15");
  EXPECT_EQ(SourceText(rows[1]), "salle2/TAV.BIL, ligne 1");
  EXPECT_EQ(RowEvaluation(rows[1]), "Très bien !");
  EXPECT_EQ(rows[2].name, "paul");
  EXPECT_EQ(rows[2].pupil, "PAUL");
  // Level 1 is index 0. Its line gives 6 right and 4 minutes and stands twice in the run, hence 12
  // and 8.
  EXPECT_EQ(rows[2].level[0].right, 12) << "two lines of level 1 in one run add up";
  EXPECT_EQ(rows[2].level[0].minutes, 8);
  EXPECT_FALSE(rows[2].worked[1]);
  EXPECT_EQ(RowEvaluation(rows[2]), "Assez bien. Ne perds pas de temps.");
}

TEST(TavBilanReport, EvaluationsChangeAtTheBoxsBounds) {
  // Each bound is tested on both sides, 24 and 25, 44 and 45, 64 and 65, 89 and 90, along with the
  // ends 0 and 100.
  const std::pair<int, const char*> cases[] = {
      {0, "Tu dois t'améliorer!"}, {24, "Tu dois t'améliorer!"}, {25, "Pas trop mauvais. Prends courage ..."},
      {44, "Pas trop mauvais. Prends courage ..."}, {45, "Assez bien. Ne perds pas de temps."},
      {64, "Assez bien. Ne perds pas de temps."}, {65, "Bon travail. Continue ..."}, {89, "Bon travail. Continue ..."},
      {90, "Très bien !"}, {100, "Très bien !"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(EvaluationUtf8(score), text) << score;
}

// Gives one element per character, so that an index in the result is a column of the table.
// Continuation bytes (10xxxxxx) are dropped and the lead byte stands for the whole character: the
// values are not code points, and "é" and "à" both become C3. Compare the result only with other
// text passed through here.
std::u32string Wide(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if ((b & 0xC0) != 0x80) out.push_back(b);
  }
  return out;
}

TEST(TavBilanReport, TheTextTableKeepsEveryColumnInPlace) {
  const std::string text = ReportText(ReportRows(Class()));
  std::vector<std::u32string> lines;
  // Takes only lines ended by a line feed; text after the last one would not be counted.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(Wide(text.substr(at, end - at)));
  // Two lines above the titles, the titles themselves at index 2, then one line for each run.
  ASSERT_EQ(lines.size(), 2u + 1 + 3);
  const std::u32string& titles = lines[2];
  // Level 2 was worked on by nobody: no column for it.
  EXPECT_EQ(text.find("Niveau 2"), std::string::npos);
  // Rows 3 to 5: Anne's run cut short (level 3 only), then Paul's two.
  const std::pair<const char*, std::vector<size_t>> filled[] = {
      {"Date", {3, 4, 5}}, {"Niveau 1", {4, 5}}, {"Niveau 3", {3}}, {"Total", {4, 5}}, {"Appréciation", {3, 4, 5}}};
  for (const auto& [title, rows] : filled) {
    const size_t column = titles.find(Wide(title));
    ASSERT_NE(column, std::u32string::npos) << title;
    for (size_t k : rows) {
      // A cell must start exactly under its title's first character, with a space before it. A
      // cell one column too far left fails the first check, one too far right the second.
      EXPECT_EQ(lines[k][column - 1], U' ') << title << " in line " << k;
      EXPECT_NE(lines[k][column], U' ') << title << " in line " << k;
    }
  }
  EXPECT_NE(text.find("6/2/20/4/1"), std::string::npos);
  EXPECT_NE(text.find("0/3/-45/12/0"), std::string::npos);
  EXPECT_NE(text.find("passage incomplet"), std::string::npos);
  EXPECT_EQ(ProblemsText(Class().problems), "salle2/TAV.BIL, ligne 10 : ligne illisible, ignorée : [garbage]\n");
}

// Cells as Python's csv module reads the file: one line of cells a row, separated by tabs.
std::string ReadBackWithPython(const std::string& folder, const std::string& csv) {
  // The file is read back through Python with utf-8-sig, which takes off the byte order mark that
  // would otherwise stick to the first title, and with newline='', which leaves the line ends to
  // the csv module.
  WriteWholeFile(folder + "/bilan.csv", csv);
  const std::string command = "cd '" + folder + "' && /usr/bin/python3 -c \"import csv\n"
                              "with open('bilan.csv', encoding='utf-8-sig', newline='') as f:\n"
                              "  for row in csv.reader(f, delimiter=';'): print('\\t'.join(row))\" > cells.txt";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return ReadWholeFile(folder + "/cells.txt");
}

TEST(TavBilanReport, TheCsvFileReadsBackAsTheSameCells) {
  LogReading reading = Class();
  // The name holds a leading "=", the separator and quotes at once. It belongs to paul's run, and
  // as rows are ordered by pupil and date, that run is still the last line.
  reading.runs[0].file = std::make_shared<const std::string>("=1+1;\"x\".BIL");
  const std::string csv = ReportCsv(ReportRows(reading));
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  // The first line feed in the file must be the one that follows a carriage return.
  EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1);
  const std::string cells = ReadBackWithPython(TempFolder(), csv);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = cells.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(cells.substr(at, end - at));
  ASSERT_EQ(lines.size(), 4u);
  std::string titles = "Élève\tDate\tDate et heure";
  // All four levels have their columns here, even level 2 that nobody worked on: 3 + 4 x 5 + 5 + 6
  // makes 34 cells a row, with the score at index 28 and the file name at 31.
  for (int k = 1; k <= 4; ++k)
    for (const char* t : {"bons", "mauvais", "points", "minutes", "objets"}) titles += "\tNiveau " + std::to_string(k) + " " + t;
  for (const char* t : {"bons", "mauvais", "points", "minutes", "objets"}) titles += std::string("\tTotal ") + t;
  EXPECT_EQ(lines[0], titles + "\tScore\tAppréciation\tPassage\tFichier\tLigne\tMode");
  // Ten empty cells stand for levels 1 and 2. After level 3, the thirteen tabs pass over twelve
  // empty cells, five for level 4, five for the totals, then score and evaluation, and the last
  // tab leads to "incomplet".
  EXPECT_EQ(lines[1], "Anne\t2026-03-11\t2026-03-11T10:15:00" + std::string(10, '\t') + "\t0\t3\t-45\t12\t0" +
                          std::string(13, '\t') + "incomplet\tsalle1/TAV.BIL\t11\t");
  EXPECT_EQ(lines[2], "Paul\t2026-03-09\t2026-03-09T10:15:00\t6\t2\t20\t4\t1" + std::string(15, '\t') +
                          "\t12\t4\t40\t9\t2\t90\tTrès bien !\tcomplet\tsalle2/TAV.BIL\t1\t");
  // The level cells say 8 minutes, the sum of the two lines, but the total says 9, as the log's
  // own totals line does.
  EXPECT_EQ(lines[3], "paul\t2026-03-10\t2026-03-10T10:15:00\t12\t4\t40\t8\t2" + std::string(15, '\t') +
                          "\t12\t4\t40\t9\t2\t47\tAssez bien. Ne perds pas de temps.\tcomplet\t'=1+1;\"x\".BIL\t1\t");
}

TEST(TavBilanReport, ThePageEscapesWhatTheLogsAndTheirNamesHold) {
  LogReading reading = Class();
  reading.problems[0].file = "<script>alert(1)</script>.BIL";
  const std::string html = ReportHtml(ReportRows(reading), reading.problems);
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;.BIL, ligne 10 : ligne illisible"), std::string::npos);
  // rfind from position 0 can match only at the start, so this asks whether the page begins with
  // this text.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n" + std::string(ReportHtmlMark), 0), 0u);
  EXPECT_EQ(html.find("http"), html.find("http://www.w3.org/2000/svg")) << "nothing loaded from outside";
  size_t rows = 0;
  // When no row is left, find gives npos, the largest size_t, which is not below the end of the
  // body and so stops the loop.
  for (size_t at = html.find("<tr", html.find("<tbody>")); at < html.find("</tbody>"); at = html.find("<tr", at + 1)) ++rows;
  EXPECT_EQ(rows, 3u);
  EXPECT_NE(html.find("<tr class=\"incomplet\">"), std::string::npos);
  EXPECT_EQ(std::count(html.begin(), html.end(), '\0'), 0);
}

}  // namespace

// A click on a title sorts by the cells of its own column: the numbers that link them
// follow the columns from left to right.
TEST(TavBilanReport, EachTitleSortsItsOwnColumn) {
  // Level 2 keeps its columns on the page, unlike in the text table, which is why the score has
  // number 28: 3 columns, 20 for the levels and 5 for the totals come before it.
  const std::string html = ReportHtml(ReportRows(Class()), {});
  for (const char* title : {"data-col=\"0\">Élève<", "data-col=\"1\">Date<", "data-col=\"2\">Heure<",
                            "data-col=\"3\" data-num=\"1\">bons<", "data-col=\"28\" data-num=\"1\">Score<",
                            "data-col=\"29\">Appréciation<"})
    EXPECT_NE(html.find(title), std::string::npos) << title;
}

namespace {

// A log's name is the one text of the table that comes from outside: one that begins like
// a formula is led by an apostrophe (the spreadsheet's mark of a text), one that holds a
// separator or a line end is quoted whole; each reads back as one cell in its place.
TEST(TavBilanReport, FileNamesThatLookLikeFormulasOrHoldSeparatorsStayOneTextCell) {
  struct Case {
    std::string name;
    std::string cell;  // as Python's csv module reads it back, escaped
  };
  // Commas need no care as the separator is a semicolon. Tabs and line ends are expected in
  // escaped form, which keeps each row printed by the script on one line.
  const Case cases[] = {
      {"=1+1.BIL", "'=1+1.BIL"},   {"+33.BIL", "'+33.BIL"},         {"-2+3.BIL", "'-2+3.BIL"},
      {"@SUM(A1).BIL", "'@SUM(A1).BIL"}, {"\tx.BIL", "'\\tx.BIL"},  {"\rx.BIL", "'\\rx.BIL"},
      {"a\nb.BIL", "a\\nb.BIL"},    {"a\r\nb.BIL", "a\\r\\nb.BIL"}, {"a;b.BIL", "a;b.BIL"},
      {"a,b.BIL", "a,b.BIL"},       {"a\"b.BIL", "a\"b.BIL"},      {"salle1/TAV.BIL", "salle1/TAV.BIL"},
  };
  LogReading reading = Class();
  for (const Case& c : cases) {
    LogReading one;
    // Inside a TEST body, plain Run would name the member function of testing::Test, so the helper
    // has to be called with its scope.
    ReadResultsLog(::Run("Paul", "Lundi  le  9/3/2026", Level1, 90), c.name, one);
    reading.runs.push_back(one.runs.at(0));
  }
  const std::string folder = TempFolder();
  WriteWholeFile(folder + "/bilan.csv", ReportCsv(ReportRows(reading)));
  const std::string command = "cd '" + folder + "' && /usr/bin/python3 -c \"import csv\n"
                              "with open('bilan.csv', encoding='utf-8-sig', newline='') as f:\n"
                              "  for row in csv.reader(f, delimiter=';'):\n"
                              "    print(len(row), row[31].encode('unicode_escape').decode())\" > cells.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string cells = ReadWholeFile(folder + "/cells.txt");
  EXPECT_EQ(std::count(cells.begin(), cells.end(), '\n'), static_cast<long>(1 + 3 + std::size(cases))) << cells;
  // The header's line is the first of the output, with no line feed before it, so this pattern can
  // match only the rows of runs.
  for (const Case& c : cases) EXPECT_NE(cells.find("\n34 " + c.cell + "\n"), std::string::npos) << c.cell << "\n" << cells;
  size_t rows = 0;
  for (size_t at = cells.find("\n34 "); at != std::string::npos; at = cells.find("\n34 ", at + 1)) ++rows;
  EXPECT_EQ(rows, 3 + std::size(cases)) << "every row has its 34 cells";
}

// What a log holds is shown as it is: its "&amp;" stays five characters on the page, its
// tags text.
TEST(TavBilanReport, ThePageShowsMarkupInALogAsText) {
  LogReading reading;
  // A line outside any run, in no known form, becomes a problem with its text, which is how markup
  // reaches the page here.
  ReadResultsLog("Tom &amp; Jerry <b>gras</b> \"x\" 'y'\r\n", "a&b.BIL", reading);
  const std::string html = ReportHtml(ReportRows(reading), reading.problems);
  EXPECT_NE(html.find("<li>a&amp;b.BIL, ligne 1 : ligne illisible, ignorée : [Tom &amp;amp; Jerry &lt;b&gt;gras&lt;/b&gt; "
                      "&quot;x&quot; &#39;y&#39;]</li>"),
            std::string::npos)
      << html;
}

// Names as the name box writes them (code page 437), and as logs written before it took
// accents hold them.
LogReading AccentedClass() {
  LogReading reading;
  // Bytes 82, 90, 8B and 87 are é, É, ï and ç in code page 437. A hex escape in C++ takes every
  // hex digit that follows: a letter from a to f right after one would need the literal split in
  // two.
  ReadResultsLog(Run("Zo\x82", "Mardi  le  10/3/2026", Level1, 47) + Run("\x90lodie", "Mardi  le  10/3/2026", Level1, 47) +
                     Run("ZO\x90", "Lundi  le  9/3/2026", Level1, 90) + Run("Zoe", "Lundi  le  2/3/2026", Level1, 90) +
                     Run("-Ana\x8Bs", "Lundi  le  2/3/2026", Level1, 90) + Run("Fran\x87ois", "Lundi  le  2/3/2026", Level1, 90),
                 "TAV.BIL", reading);
  return reading;
}

TEST(TavBilanReport, AccentedNamesAreReadGroupedAndShownInUtf8) {
  const LogReading reading = AccentedClass();
  EXPECT_TRUE(reading.problems.empty());
  const ReportTable rows = ReportRows(reading);
  std::vector<std::string> names;
  for (const ReportRow& r : rows) names.push_back(r.name);
  // Accents count as their plain letters in the order: Élodie comes before François, and the three
  // spellings of Zoe form one group sorted by date, 2, 9 and 10 March.
  EXPECT_EQ(names, (std::vector<std::string>{"-Anaïs", "Élodie", "François", "Zoe", "ZOÉ", "Zoé"}));
  const std::string html = ReportHtml(rows, reading.problems);
  EXPECT_NE(html.find(">Élodie<"), std::string::npos);
  // The group's heading takes the spelling of its earliest run.
  EXPECT_NE(html.find("<h3>Zoe</h3>"), std::string::npos);
  EXPECT_EQ(html.find("<h3>ZO"), std::string::npos) << "Zoe, ZOÉ and Zoé are one pupil";
  EXPECT_NE(html.find("6 passage(s) de 4 élève(s)"), std::string::npos);
  EXPECT_NE(ReportCsv(rows).find("\r\nFrançois;"), std::string::npos);
}

}  // namespace
