// The mark of a run played in the guided mode, as tav-bilan reads it and shows it: in its
// place it marks the run; anywhere else it is a line out of place, and the runs around
// it are read as ever.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tools/tav_bilan/log_reader.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_bilan/report_html.h"
#include "tools/tav_bilan/report_rows.h"
#include "tools/tav_bilan/report_text.h"

namespace {

const std::string Rule = std::string(78, '\xC4') + "\r\n";
const std::string Mark = Cp("  Mode guidé") + "\r\n";

std::string Header(const std::string& name) { return " " + name + "    Lundi  le  9/3/2026  \x85  9: 0 \r\n"; }

const std::string Level1 = " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n";
const std::string Closing = "\r\n  Total :   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n"
                            "\r\n  SCORE :  47\r\n\r\n" + Rule;

LogReading Read(const std::string& bytes) {
  LogReading reading;
  ReadResultsLog(bytes, "TAV.BIL", reading);
  return reading;
}

struct MarkCase {
  const char* what;
  std::string log;
  std::vector<bool> guided;  // run by run
  size_t problems;
};

TEST(TavBilanGuided, TheMarkCountsOnlyInItsPlace) {
  const MarkCase cases[] = {
      {"guided run", Header("Anne") + Rule + Mark + Level1 + Closing, {true}, 0},
      {"ordinary run", Header("Anne") + Rule + Level1 + Closing, {false}, 0},
      {"guided run cut short", Header("Anne") + Rule + Mark, {true}, 0},
      {"then an ordinary run", Header("Anne") + Rule + Mark + Level1 + Closing + Header("Paul") + Rule + Level1 + Closing,
       {true, false},
       0},
      {"before the rule", Header("Anne") + Mark + Rule + Level1 + Closing, {false}, 1},
      {"after a level line", Header("Anne") + Rule + Level1 + Mark + Closing, {false}, 1},
      {"twice", Header("Anne") + Rule + Mark + Mark + Level1 + Closing, {true}, 1},
      {"outside any run", Mark + Header("Anne") + Rule + Level1 + Closing, {false}, 1},
      {"in other letters", Header("Anne") + Rule + "  Mode guide\r\n" + Level1 + Closing, {false}, 1},
  };
  for (const MarkCase& c : cases) {
    const LogReading r = Read(c.log);
    ASSERT_EQ(r.runs.size(), c.guided.size()) << c.what;
    for (size_t i = 0; i < c.guided.size(); ++i) EXPECT_EQ(r.runs[i].guided, c.guided[i]) << c.what << " " << i;
    EXPECT_EQ(r.problems.size(), c.problems) << c.what;
    // The mark out of place takes nothing from the run's counts.
    if (!c.guided.empty() && r.runs[0].complete) {
      EXPECT_EQ(r.runs[0].score, 47) << c.what;
    }
  }
}

TEST(TavBilanGuided, EveryFormOfTheReportShowsTheMode) {
  const LogReading r = Read(Header("Anne") + Rule + Mark + Level1 + Closing + Header("Paul") + Rule + Level1 + Closing);
  const ReportTable rows = ReportRows(r);
  ASSERT_EQ(rows.size(), 2u);
  const std::string csv = ReportCsv(rows);
  EXPECT_NE(csv.find(";Fichier;Ligne;Mode\r\n"), std::string::npos);
  EXPECT_NE(csv.find(";TAV.BIL;1;guidé\r\n"), std::string::npos);
  EXPECT_NE(csv.find(";TAV.BIL;11;\r\n"), std::string::npos);
  const std::string html = ReportHtml(rows, {});
  EXPECT_NE(html.find("data-col=\"30\">Mode<"), std::string::npos);
  EXPECT_NE(html.find("<td data-v=\"guidé\">guidé</td></tr>"), std::string::npos);
  const std::string text = ReportText(rows);
  const std::string titles = text.substr(0, text.find('\n', text.find("Élève")));
  EXPECT_GT(titles.find("Mode"), titles.find("Appréciation")) << text;
  EXPECT_NE(titles.find("Mode"), std::string::npos) << text;
  EXPECT_NE(text.find("guidé"), std::string::npos);
}

// The mode's column comes after the evaluation: the scores stay right-aligned before it.
TEST(TavBilanGuided, TheScoresStayAlignedBesideTheModeColumn) {
  const std::string closing100 = "\r\n  Total :   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n"
                                 "\r\n  SCORE : 100\r\n\r\n" + Rule;
  const std::string text =
      ReportText(ReportRows(Read(Header("Anne") + Rule + Mark + Level1 + closing100 + Header("Paul") + Rule + Level1 + Closing)));
  const size_t anne = text.find("\nAnne"), paul = text.find("\nPaul");
  ASSERT_NE(anne, std::string::npos) << text;
  ASSERT_NE(paul, std::string::npos) << text;
  const std::string anneLine = text.substr(anne + 1, text.find('\n', anne + 1) - anne - 1);
  const std::string paulLine = text.substr(paul + 1, text.find('\n', paul + 1) - paul - 1);
  EXPECT_EQ(anneLine.find("100  "), paulLine.find(" 47  ")) << text;
  EXPECT_NE(anneLine.find("guidé"), std::string::npos) << text;
}

// A class that never played the guided mode keeps the text table it always had.
TEST(TavBilanGuided, TheTextTableHasNoModeColumnWithoutAGuidedRun) {
  const std::string text = ReportText(ReportRows(Read(Header("Paul") + Rule + Level1 + Closing)));
  EXPECT_EQ(text.find("Mode"), std::string::npos) << text;
}

}  // namespace
