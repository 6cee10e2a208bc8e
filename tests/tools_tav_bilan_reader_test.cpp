// The results-log reader of tav-bilan: whole runs, runs cut short, and every kind of
// damaged line named by its number while the rest of the log is read.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "tools/tav_bilan/log_reader.h"

namespace {

const std::string Rule = std::string(78, '\xC4') + "\r\n";

// The time comes in already padded, hour and minute two columns each with a blank in front, as in
// " 9: 0"; the date has no padding. The day must be the true weekday of the date, since the reader
// rejects a header where they disagree.
std::string Header(const std::string& name, const std::string& day, const std::string& date, const std::string& time) {
  return " " + name + "    " + day + "  le  " + date + "  \x85 " + time + " \r\n";
}

const std::string Eleve = Header("ELEVE", "Lundi", "9/3/2026", " 9: 0");
// Numbers are right-aligned in fixed widths: 4 columns for Bon and Mauvais, 5 for Points and
// Temps, 3 for Nb Objet. The damaged lines further down break these widths on purpose, so keep the
// blanks when editing.
const std::string Level1 = " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n";
const std::string Level2 = " Niveau 2   Bon:  12  Mauvais:   0  Points:  120  Temps:   14mn   Nb Objet:  2\r\n";
// The totals are the sums of Level1 and Level2: 6 + 12 = 18 right, 2 + 0 = 2 wrong, 20 + 120 = 140
// points, 3 + 14 = 17 minutes, 1 + 2 = 3 objects. Other tests put this closing after Level1 alone
// and expect no problem from it, so the reader does not report totals that differ from the level
// lines.
const std::string Closing = "\r\n  Total :   Bon:  18  Mauvais:   2  Points:  140  Temps:   17mn   Nb Objet:  3\r\n"
                            "\r\n  SCORE :  47\r\n\r\n" + Rule;
// Ten lines: header, rule, two level lines, then the six of Closing, of which three are blank.
// Line numbers expected below count on this.
const std::string Whole = Eleve + Rule + Level1 + Level2 + Closing;

// The name passed here is the one each problem must carry in its file field.
LogReading Read(const std::string& bytes) {
  LogReading reading;
  ReadResultsLog(bytes, "TAV.BIL", reading);
  return reading;
}

TEST(TavBilanReader, ReadsWholeRunsAndRunsCutShort) {
  // This run has no totals or score. The header that follows it ends it, which counts as a run cut
  // short and not as a problem.
  const std::string cut = Header("Anne Marie", "Mardi", "10/3/2026", "14: 5") + Rule + Level2;
  const LogReading r = Read(Whole + cut + Eleve);
  EXPECT_TRUE(r.problems.empty());
  ASSERT_EQ(r.runs.size(), 3u);
  const LogRun& first = r.runs[0];
  EXPECT_EQ(first.name, "ELEVE");
  EXPECT_EQ(first.line, 1);
  EXPECT_EQ(first.date.day, 9);
  EXPECT_EQ(first.date.month, 3);
  EXPECT_EQ(first.date.year, 2026);
  EXPECT_EQ(first.date.hour, 9);
  EXPECT_EQ(first.date.minute, 0);
  EXPECT_TRUE(first.complete);
  ASSERT_EQ(first.levels.size(), 2u);
  EXPECT_EQ(first.levels[1].level, 2);
  EXPECT_EQ(first.levels[1].counts.right, 12);
  EXPECT_EQ(first.levels[1].counts.points, 120);
  EXPECT_EQ(first.levels[1].counts.minutes, 14);
  EXPECT_EQ(first.levels[1].counts.objects, 2);
  EXPECT_EQ(first.total.right, 18);
  EXPECT_EQ(first.total.minutes, 17);
  EXPECT_EQ(first.score, 47);
  EXPECT_EQ(r.runs[1].name, "Anne Marie");
  EXPECT_EQ(r.runs[1].date.hour, 14);
  EXPECT_EQ(r.runs[1].date.minute, 5);
  EXPECT_FALSE(r.runs[1].complete);
  EXPECT_EQ(r.runs[1].levels.size(), 1u);
  EXPECT_EQ(r.runs[1].line, 11);
  // A pupil who quit on the level screen: the header alone.
  EXPECT_FALSE(r.runs[2].complete);
  EXPECT_TRUE(r.runs[2].levels.empty());
}

// The first name holds a weekday and four blanks, just like the header's own separator, so
// splitting at the first match would give the name "Lundi". The second header has a leap day, 29
// February 2032, which is a Sunday.
TEST(TavBilanReader, NamesWithBlanksAndDayNamesAreReadFromTheEnd) {
  const LogReading r = Read(Header("Lundi    Mardi", "Mercredi", "11/3/2026", "23:59") + Rule +
                            Header("a-b c", "Dimanche", "29/2/2032", " 0: 0"));
  EXPECT_TRUE(r.problems.empty());
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0].name, "Lundi    Mardi");
  EXPECT_EQ(r.runs[0].date.minute, 59);
  EXPECT_EQ(r.runs[1].name, "a-b c");
}

TEST(TavBilanReader, ADamagedLineIsNamedAndTheRestOfTheRunRead) {
  struct Case {
    const char* what;
    std::string line;
  };
  // Each line is wrong in one way and stands where a level line could. "Bon: 12345" has a blank
  // although the number already overflows its 4 columns; "Bon:99999" has none, but its value is
  // beyond 32767. The random bytes need an explicit length, because a plain literal would end at
  // the zero byte.
  const Case damaged[] = {
      {"field narrower than its width", " Niveau 1   Bon:  6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1"},
      {"blank before a wider number", " Niveau 1   Bon: 12345  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1"},
      {"leading zero", " Niveau 1   Bon:  06  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1"},
      {"level 5", " Niveau 5   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1"},
      {"negative count", " Niveau 1   Bon:  -6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1"},
      {"past 16 bits", " Niveau 1   Bon:99999  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1"},
      {"word changed", " Niveau 1   Bon:   6  Mauvais:   2  Point:    20  Temps:    3mn   Nb Objet:  1"},
      {"trailing blank", " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1 "},
      {"line cut", " Niveau 1   Bon:   6  Mauvais:   2  Poi"},
      {"lone CR inside", " Niveau 1   Bon:   6\r  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1"},
      {"weekday of another date", " ELEVE    Mardi  le  9/3/2026  \x85  9: 0 "},
      {"31 April", " ELEVE    Jeudi  le  31/4/2026  \x85  9: 0 "},
      {"hour 24", " ELEVE    Lundi  le  9/3/2026  \x85 24: 0 "},
      {"zero-padded minute", " ELEVE    Lundi  le  9/3/2026  \x85  9:00 "},
      {"digit in a name", " EL3VE    Lundi  le  9/3/2026  \x85  9: 0 "},
      {"name of blanks", "     Lundi  le  9/3/2026  \x85  9: 0 "},
      {"a rule too short", std::string(77, '\xC4')},
      {"random bytes", std::string("\x01\xFE\x80 Niveau\x00 1", 12)},
  };
  for (const Case& c : damaged) {
    // The damaged line is the fourth, after header, rule and Level1. A single problem and a single
    // run show that a damaged header opens no run and does not end the current one, and that a
    // lone CR does not split a line in two.
    const LogReading r = Read(Eleve + Rule + Level1 + c.line + "\r\n" + Level2 + Closing);
    ASSERT_EQ(r.problems.size(), 1u) << c.what;
    EXPECT_EQ(r.problems[0].line, 4) << c.what;
    EXPECT_EQ(r.problems[0].kind, LogProblemKind::Unreadable) << c.what;
    EXPECT_EQ(r.problems[0].file, "TAV.BIL");
    ASSERT_EQ(r.runs.size(), 1u) << c.what;
    EXPECT_TRUE(r.runs[0].complete) << c.what;
    // Level1 before the damage and Level2 after it both belong to the run.
    EXPECT_EQ(r.runs[0].levels.size(), 2u) << c.what;
  }
}

TEST(TavBilanReader, LinesOutOfTheirPlaceAreNamed) {
  const std::string totals = "  Total :   Bon:  18  Mauvais:   2  Points:  140  Temps:   17mn   Nb Objet:  3\r\n";
  struct Case {
    const char* what;
    std::string log;
    long line;
  };
  // These lines are well formed and only their position is wrong. The expected number is that of
  // the stray line: after the ten lines of Whole it is 11, and with header, rule and Level1 before
  // it, 4. A single problem per case shows that reading goes on from the same state, so Level2 is
  // still accepted after the stray rule.
  const Case cases[] = {
      {"a level line before any header", Level1 + Whole, 1},
      {"a level line after a closed run", Whole + Level1, 11},
      {"totals without a level line", Eleve + Rule + totals, 3},
      {"the score before the totals", Eleve + Rule + Level1 + "  SCORE :  47\r\n", 4},
      {"two totals lines", Eleve + Rule + Level1 + totals + totals, 5},
      {"a rule among the level lines", Eleve + Rule + Level1 + Rule + Level2, 4},
  };
  for (const Case& c : cases) {
    const LogReading r = Read(c.log);
    ASSERT_EQ(r.problems.size(), 1u) << c.what;
    EXPECT_EQ(r.problems[0].kind, LogProblemKind::OutOfPlace) << c.what;
    EXPECT_EQ(r.problems[0].line, c.line) << c.what;
  }
}

TEST(TavBilanReader, ACutLastLineAndAHeaderGluedToACutLine) {
  // The disk filled up in the middle of the header's rule; the next run, on a disk with
  // room again, appended its header to the cut line.
  const std::string log = Eleve + Rule + Level1 + Closing + Eleve + std::string(20, '\xC4') +
                          Header("Paul", "Mardi", "10/3/2026", "10:30") +
                          Rule + Level1 + Closing + Eleve + Rule + " Niveau 1   Bon:   6";
  const LogReading r = Read(log);
  ASSERT_EQ(r.problems.size(), 2u);
  EXPECT_EQ(r.problems[0].kind, LogProblemKind::Cut);
  EXPECT_EQ(r.problems[0].line, 11);
  EXPECT_EQ(r.problems[0].text, std::string(20, '\xC4'));
  EXPECT_EQ(r.problems[1].kind, LogProblemKind::Cut);
  EXPECT_EQ(r.problems[1].line, 22);
  ASSERT_EQ(r.runs.size(), 4u);
  EXPECT_FALSE(r.runs[1].complete);
  EXPECT_EQ(r.runs[2].name, "Paul");
  EXPECT_EQ(r.runs[2].line, 11);
  EXPECT_TRUE(r.runs[2].complete);
  EXPECT_FALSE(r.runs[3].complete);
}

TEST(TavBilanReader, LineFeedsAloneReadAsTheProgramsLineEnds) {
  std::string unix;
  // Dropping every CR leaves bare line feeds. This differs from the lone CR tested above, which
  // makes its line unreadable.
  for (const char ch : Whole)
    if (ch != '\r') unix += ch;
  const LogReading r = Read(unix);
  EXPECT_TRUE(r.problems.empty());
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_TRUE(r.runs[0].complete);
}

TEST(TavBilanReader, AnyBytesGiveRunsAndProblemsWithoutFault) {
  // The fixed seed yields the same sequence of numbers each time, so a failing round can be
  // repeated.
  std::mt19937 rng(5);
  const std::string pieces[] = {Eleve, Rule, Level1, Level2, Closing, "\r\n", "\n", "\r", "  le  ", " Niveau ", "\x85"};
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const int parts = static_cast<int>(rng() % 12);
    for (int k = 0; k < parts; ++k) {
      // About half the parts are real log text cut to 0 to 89 bytes, so that the noise also
      // reaches the states inside a run; purely random bytes would seldom get past the header.
      if (rng() % 2) bytes += pieces[rng() % std::size(pieces)].substr(0, rng() % 90);
      else bytes += static_cast<char>(rng() % 256);
    }
    const LogReading r = Read(bytes);
    // The bounds hold for whatever input: a level line takes at least one byte, and a problem
    // quotes at most 80 bytes of its line, however long that is.
    for (const LogRun& run : r.runs) EXPECT_LE(run.levels.size(), bytes.size());
    for (const LogProblem& p : r.problems) EXPECT_LE(p.text.size(), 80u);
  }
}

}  // namespace

namespace {

// The numbers at the bounds of what the program writes: a score of 0 to 100, points of a
// 16-bit counter (a level's points may be negative, down to -32768).
TEST(TavBilanReader, NumbersAtTheirBounds) {
  struct Case {
    const char* what;
    std::string line;  // in the place of the score line or of the level line
    bool level;
    bool read;
    int value;
  };
  const auto points = [](const std::string& field) {
    return " Niveau 1   Bon:   6  Mauvais:   2  Points:" + field + "  Temps:    3mn   Nb Objet:  1";
  };
  const Case cases[] = {
      {"score 0", "  SCORE :   0", false, true, 0},
      {"score 100", "  SCORE : 100", false, true, 100},
      {"score 101", "  SCORE : 101", false, false, 0},
      {"points 32767", points("32767"), true, true, 32767},
      {"points -32767", points("-32767"), true, true, -32767},
      {"points -32768", points("-32768"), true, true, -32768},
      {"points 32768", points("32768"), true, false, 0},
      {"points -32769", points("-32769"), true, false, 0},
      {"points 0", points("    0"), true, true, 0},
  };
  for (const Case& c : cases) {
    const std::string totals = "\r\n  Total :   Bon:  18  Mauvais:   2  Points:  140  Temps:   17mn   Nb Objet:  3\r\n\r\n";
    const std::string log = c.level ? Eleve + Rule + c.line + "\r\n" + Closing
                                    : Eleve + Rule + Level1 + totals + c.line + "\r\n\r\n" + Rule;
    const LogReading r = Read(log);
    ASSERT_EQ(r.runs.size(), 1u) << c.what;
    EXPECT_EQ(r.problems.empty(), c.read) << c.what;
    if (!c.read) continue;
    EXPECT_TRUE(r.runs[0].complete) << c.what << ": a perfect or a poor run is whole";
    EXPECT_EQ(c.level ? r.runs[0].levels.at(0).counts.points : r.runs[0].score, c.value) << c.what;
  }
}

int Weekday(int year, int month, int day) {
  return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(
      std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / std::chrono::day(static_cast<unsigned>(day)))).c_encoding());
}

const char* const Days[7] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};

std::string HeaderOn(int year, int month, int day, int weekday) {
  return Header("ELEVE", Days[weekday], std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year), "10:15");
}

// The last day of each month is read with its own weekday; the day after it is no date,
// whatever weekday the header gives it (the one it would have on the next month's days
// among them); 29 February only in leap years.
TEST(TavBilanReader, DatesAtTheEndsOfTheMonths) {
  const int lastDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  struct Case {
    int year, month, day;
    bool real;
  };
  std::vector<Case> cases;
  for (int m = 1; m <= 12; ++m) {
    cases.push_back({2026, m, lastDays[m - 1], true});
    cases.push_back({2026, m, lastDays[m - 1] + 1, false});
  }
  for (const Case& leap : {Case{2024, 2, 29, true}, Case{2000, 2, 29, true}, Case{2028, 2, 29, true},
                           Case{2024, 2, 30, false}, Case{1900, 2, 29, false}, Case{2100, 2, 29, false},
                           Case{2027, 2, 29, false}})
    cases.push_back(leap);
  for (const Case& c : cases) {
    const std::string date = std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year);
    if (c.real) {
      const LogReading r = Read(HeaderOn(c.year, c.month, c.day, Weekday(c.year, c.month, c.day)) + Rule);
      ASSERT_EQ(r.runs.size(), 1u) << date;
      EXPECT_TRUE(r.problems.empty()) << date;
      EXPECT_EQ(r.runs[0].date.day, c.day) << date;
      const LogReading wrong = Read(HeaderOn(c.year, c.month, c.day, (Weekday(c.year, c.month, c.day) + 1) % 7) + Rule);
      EXPECT_TRUE(wrong.runs.empty()) << date << " with another weekday";
      continue;
    }
    for (int weekday = 0; weekday < 7; ++weekday) {
      const LogReading r = Read(HeaderOn(c.year, c.month, c.day, weekday) + Rule);
      EXPECT_TRUE(r.runs.empty()) << date << " " << Days[weekday];
      EXPECT_EQ(r.problems.size(), 2u) << date << ": the header, then its rule out of place";
    }
  }
}

}  // namespace

namespace {

std::string Described(const LogReading& r) {
  std::string text;
  for (const LogRun& run : r.runs)
    text += "run " + run.name + " " + std::to_string(run.line) + " " + std::to_string(run.levels.size()) +
            (run.complete ? " complete " + std::to_string(run.score) : " cut") + "\n";
  for (const LogProblem& p : r.problems)
    text += "problem " + std::to_string(p.line) + " " + LogProblemText(p.kind) + " [" + p.text + "]\n";
  return text;
}

// A log read in pieces of any size, as a file or a page gives it, is read as the same log
// whole: a line, or its CR LF, may straddle two pieces.
TEST(TavBilanReader, ALogReadInPiecesIsReadAsWhole) {
  std::mt19937 rng(9);
  const std::string pieces[] = {Eleve, Rule, Level1, Level2, Closing, "\r\n", "\n", "\r", "garbage", " Niveau "};
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    for (int k = static_cast<int>(rng() % 14); k > 0; --k) bytes += pieces[rng() % std::size(pieces)];
    LogReading fed;
    LogFeed feed = StartResultsLog("TAV.BIL", fed);
    for (size_t at = 0; at < bytes.size();) {
      const size_t size = 1 + rng() % 7;
      FeedResultsLog(feed, std::string_view(bytes).substr(at, size));
      at += size;
    }
    EndResultsLog(feed);
    ASSERT_EQ(Described(fed), Described(Read(bytes))) << round;
  }
}

// A line far longer than any of the log's (a file of another kind) is named by its start,
// never held whole, and the line after it read.
TEST(TavBilanReader, AnOverlongLineIsNamedAndTheNextRead) {
  const std::string overlong = "x" + std::string(3 << 20, 'y');
  LogReading fed;
  LogFeed feed = StartResultsLog("TAV.BIL", fed);
  for (size_t at = 0; at < overlong.size(); at += 4096) FeedResultsLog(feed, std::string_view(overlong).substr(at, 4096));
  EXPECT_LE(feed.partial.capacity(), size_t{1} << 18) << "the line's start only is kept";
  FeedResultsLog(feed, "\r\n" + Eleve + Rule + Level1 + Closing);
  EndResultsLog(feed);
  ASSERT_EQ(fed.problems.size(), 1u);
  EXPECT_EQ(fed.problems[0].kind, LogProblemKind::Unreadable);
  EXPECT_EQ(fed.problems[0].text, "x" + std::string(79, 'y'));
  ASSERT_EQ(fed.runs.size(), 1u);
  EXPECT_EQ(fed.runs[0].line, 2);
  EXPECT_TRUE(fed.runs[0].complete);
}

}  // namespace
