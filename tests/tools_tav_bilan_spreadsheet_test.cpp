// tav-bilan's CSV file and workbook as a teacher opens them: read back by LibreOffice Calc
// (headless), the CSV file with the import dialog's defaults in French (tab, comma and
// semicolon as separators, no detection of special numbers), and every cell's type
// checked: dates as dates, numbers as numbers, texts in one cell each.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "support/headless.h"

namespace {

const std::string Tool = TAV_BILAN_BINARY;
const std::string Rule = std::string(78, '\xC4') + "\r\n";
// The line a run played in the guided mode has after its header's rule, in code page 437.
const std::string Mark = "  Mode guid\x82\r\n";
const std::string Level1 = " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    4mn   Nb Objet:  1\r\n";
const std::string Closing = "\r\n  Total :   Bon:   6  Mauvais:   2  Points:   20  Temps:    4mn   Nb Objet:  1\r\n"
                            "\r\n  SCORE :  47\r\n\r\n" + Rule;

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A complete run played in the guided mode, one cut short in level 1, one left before any
// level, in a folder whose name holds a comma.
std::string MakeLogs(const std::string& folder) {
  const std::string logs = folder + "/salle 1, poste 3";
  std::filesystem::create_directories(logs);
  WriteWholeFile(logs + "/TAV.BIL", " Paul    Lundi  le  9/3/2026  \x85 10:15 \r\n" + Rule + Mark + Level1 + Closing +
                                        " Anne    Mardi  le  10/3/2026  \x85  8: 5 \r\n" + Rule + Level1 +
                                        " Zoe    Mardi  le  10/3/2026  \x85 14:30 \r\n" + Rule);
  return "'salle 1, poste 3/TAV.BIL'";
}

// Every row of the file as Calc reads it, a cell "type:value" each, separated by tabs.
std::vector<std::string> ReadWithCalc(const std::string& folder, const std::string& file, const std::string& filter) {
  const std::string out = folder + "/calc";
  const std::string command = "cd '" + folder + "' && HOME='" + folder + "' timeout 180 soffice -env:UserInstallation=file://" +
                              folder + "/lo --headless " + filter + " --convert-to fods --outdir '" + out + "' '" + file +
                              "' > soffice.txt 2>&1";
  EXPECT_EQ(Shell(command), 0) << ReadWholeFile(folder + "/soffice.txt");
  const std::string fods = out + "/" + std::filesystem::path(file).stem().string() + ".fods";
  WriteWholeFile(folder + "/cells.py",
                 "import sys, xml.etree.ElementTree as E\n"
                 "T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'\n"
                 "O = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'\n"
                 "X = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'\n"
                 "for row in E.parse(sys.argv[1]).iter(T + 'table-row'):\n"
                 "  cells = []\n"
                 "  for c in row.iter(T + 'table-cell'):\n"
                 "    kind = c.get(O + 'value-type', '')\n"
                 "    text = '\\n'.join(''.join(p.itertext()) for p in c.iter(X + 'p'))\n"
                 "    value = c.get(O + 'date-value') or c.get(O + 'value') or text\n"
                 "    cells += [kind + ':' + value] * int(c.get(T + 'number-columns-repeated', '1'))\n"
                 "  while cells and cells[-1] == ':': cells.pop()\n"
                 "  if cells: print('\\t'.join(cells))\n");
  EXPECT_EQ(Shell("cd '" + folder + "' && python3 cells.py '" + fods + "' > cells.txt"), 0);
  std::vector<std::string> rows;
  std::istringstream in(ReadWholeFile(folder + "/cells.txt"));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
  return cells;
}

// Both files hold the same table, typed the same.
void ExpectTypedTable(const std::vector<std::string>& rows) {
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> titles = Cells(rows[0]);
  ASSERT_EQ(titles.size(), 34u) << rows[0];
  EXPECT_EQ(titles[2], "string:Date et heure");
  EXPECT_EQ(titles[31], "string:Fichier");
  EXPECT_EQ(titles[33], "string:Mode");
  struct Expected {
    size_t column;
    const char* cell;
  };
  // Rows by pupil: Anne (cut short), Paul, Zoe (no level).
  const Expected anne[] = {{0, "string:Anne"}, {1, "date:2026-03-10"}, {2, "date:2026-03-10T08:05:00"}, {3, "float:6"},
                           {5, "float:20"},    {30, "string:incomplet"}, {31, "string:salle 1, poste 3/TAV.BIL"},
                           {32, "float:11"}, {33, ":"}};
  const Expected paul[] = {{1, "date:2026-03-09"}, {2, "date:2026-03-09T10:15:00"}, {28, "float:47"},
                           {29, "string:Assez bien. Ne perds pas de temps."}, {30, "string:complet"}, {32, "float:1"},
                           {33, "string:guidé"}};
  const Expected zoe[] = {{0, "string:Zoe"}, {3, ":"}, {28, ":"}, {30, "string:aucun niveau"}, {32, "float:14"},
                          {33, ":"}};
  const std::pair<size_t, std::vector<Expected>> checks[] = {{1, {std::begin(anne), std::end(anne)}},
                                                             {2, {std::begin(paul), std::end(paul)}},
                                                             {3, {std::begin(zoe), std::end(zoe)}}};
  for (const auto& [row, expected] : checks) {
    std::vector<std::string> cells = Cells(rows[row]);
    // Calc leaves out the empty cells that end a row: an ordinary run's mode among them.
    ASSERT_GE(cells.size(), 33u) << rows[row];
    ASSERT_LE(cells.size(), titles.size()) << rows[row];
    cells.resize(titles.size(), ":");
    for (const Expected& e : expected) EXPECT_EQ(cells[e.column], e.cell) << "row " << row << ", column " << e.column;
  }
}

TEST(TavBilanSpreadsheet, CalcReadsTheCsvFileWithItsDefaultsAsTypedCells) {
  const std::string folder = TempFolder();
  const std::string logs = MakeLogs(folder);
  ASSERT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' --csv bilan.csv " + logs + " 2>err.txt"), 0)
      << ReadWholeFile(folder + "/err.txt");
  // Separators tab, comma and semicolon; quote "; UTF-8; from line 1; French; quoted
  // cells not forced to text; special numbers not detected.
  ExpectTypedTable(ReadWithCalc(folder, "bilan.csv", "--infilter=CSV:9/44/59,34,76,1,,1036,false,false,false,false,false"));
}

TEST(TavBilanSpreadsheet, TheWorkbookHasTypedCellsFrozenTitlesAndAFilter) {
  const std::string folder = TempFolder();
  const std::string logs = MakeLogs(folder);
  ASSERT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' --xlsx bilan.xlsx " + logs + " 2>err.txt"), 0)
      << ReadWholeFile(folder + "/err.txt");
  ExpectTypedTable(ReadWithCalc(folder, "bilan.xlsx", ""));
  WriteWholeFile(folder + "/sheet.py",
                 "import zipfile, re\n"
                 "x = zipfile.ZipFile('bilan.xlsx').read('xl/worksheets/sheet1.xml').decode()\n"
                 "print(re.search(r'<pane [^>]*/>', x).group(0))\n"
                 "print(re.search(r'<autoFilter [^>]*/>', x).group(0))\n");
  ASSERT_EQ(Shell("cd '" + folder + "' && python3 sheet.py > sheet.txt"), 0);
  const std::string sheet = ReadWholeFile(folder + "/sheet.txt");
  EXPECT_NE(sheet.find("ySplit=\"1\""), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<autoFilter ref=\"A1:AH4\"/>"), std::string::npos) << sheet;
}

// A workbook replaces only one of its own: not another zip, not a log, not a text.
TEST(TavBilanSpreadsheet, TheWorkbookReplacesOnlyItsOwnKind) {
  const std::string folder = TempFolder();
  const std::string logs = MakeLogs(folder);
  // The first header of a workbook saved by Excel.
  const std::string excel = std::string("PK\x03\x04\x14\0\x06\0\x08\0\0\0\x21\0", 14) + "[Content_Types].xml";
  WriteWholeFile(folder + "/notes.xlsx", excel);
  WriteWholeFile(folder + "/notes.txt", "mes notes");
  for (const char* kept : {"notes.xlsx", "notes.txt"}) {
    EXPECT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' --xlsx " + kept + " " + logs + " 2>err.txt"), 1) << kept;
    EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("n'est pas un bilan de ce genre"), std::string::npos) << kept;
  }
  EXPECT_EQ(ReadWholeFile(folder + "/notes.xlsx"), excel);
  EXPECT_EQ(ReadWholeFile(folder + "/notes.txt"), "mes notes");
  for (int k = 0; k < 2; ++k)
    EXPECT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' --xlsx bilan.xlsx " + logs + " 2>err.txt"), 0)
        << ReadWholeFile(folder + "/err.txt");
  EXPECT_EQ(Shell("cd '" + folder + "' && '" + Tool + "' --xlsx x.xlsx 'salle 1, poste 3/../salle 1, poste 3/TAV.BIL' 'salle 1, poste 3/TAV.BIL' --csv x.xlsx 2>err.txt"), 2);
}

}  // namespace
