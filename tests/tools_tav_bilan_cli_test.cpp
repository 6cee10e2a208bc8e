// The tav-bilan command's arguments and its refusals: it never writes over one of the
// logs it reads, nor over a file that is not one of its reports.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/headless.h"

namespace {

// The smallest log these tests need: one run's header and its rule, with no level line.
const std::string Log = " ELEVE    Lundi  le  9/3/2026  \x85  9: 0 \r\n" + std::string(78, '\xC4') + "\r\n";

int RunTool(const std::string& folder, const std::string& arguments, const std::string& before = "") {
  const std::string command = "cd '" + folder + "' && " + before + "'" + std::string(TAV_BILAN_BINARY) + "' " + arguments +
                              " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TavBilanCommand, HelpSaysWhatItDoes) {
  const std::string folder = TempFolder();
  EXPECT_EQ(RunTool(folder, "--help"), 0);
  EXPECT_NE(ReadWholeFile(folder + "/out.txt").find("le bilan de la classe"), std::string::npos);
  EXPECT_EQ(RunTool(folder, ""), 2);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("tav-bilan --csv"), std::string::npos);
  EXPECT_EQ(RunTool(folder, "--pdf x TAV.BIL"), 2);
  EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "tav-bilan : --pdf : option inconnue\n");
  EXPECT_EQ(RunTool(folder, "TAV.BIL --xlsx"), 2);
  EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "tav-bilan : --xlsx : il manque le nom du fichier\n");
  EXPECT_EQ(RunTool(folder, "--help"), 0);
  EXPECT_NE(ReadWholeFile(folder + "/out.txt").find("1024 Mo au plus"), std::string::npos) << "the bound is told";
  EXPECT_EQ(RunTool(folder, "TAV.BIL --csv"), 2);
  EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "tav-bilan : --csv : il manque le nom du fichier\n");
}

TEST(TavBilanCommand, RefusesToWriteOverALogOrAnotherKindOfFile) {
  const std::string folder = TempFolder();
  WriteWholeFile(folder + "/TAV.BIL", Log);
  WriteWholeFile(folder + "/notes.csv", "mes notes;a garder\r\n");
  WriteWholeFile(folder + "/page.html", "<!DOCTYPE html>\n<p>le site de la classe</p>\n");
  struct Case {
    const char* arguments;
    const char* says;
  };
  // Each case must exit with 1. "./TAV.BIL" checks that another spelling of a log's path is still
  // recognised, and "." that a folder is refused as a target. The case with ABSENT.BIL fails for
  // that log but still leaves b.csv behind, which the checks below use.
  const Case cases[] = {
      {"--csv TAV.BIL TAV.BIL", "tav-bilan : TAV.BIL : c'est un des journaux lus : il n'est pas remplacé\n"},
      {"--html ./TAV.BIL TAV.BIL", "tav-bilan : ./TAV.BIL : c'est un des journaux lus : il n'est pas remplacé\n"},
      {"--csv notes.csv TAV.BIL",
       "tav-bilan : notes.csv : ce fichier existe et n'est pas un bilan de ce genre : il n'est pas remplacé\n"},
      {"--html page.html TAV.BIL",
       "tav-bilan : page.html : ce fichier existe et n'est pas un bilan de ce genre : il n'est pas remplacé\n"},
      {"--csv b.csv TAV.BIL ABSENT.BIL", "tav-bilan : ABSENT.BIL : lecture impossible\n"},
      {"--csv . TAV.BIL", "tav-bilan : . : ce fichier existe et n'est pas un bilan de ce genre : il n'est pas remplacé\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTool(folder, c.arguments), 1) << c.arguments;
    EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), c.says) << c.arguments;
  }
  // Exit code and message would not show a file emptied before the refusal, so the contents are
  // compared too.
  EXPECT_EQ(ReadWholeFile(folder + "/TAV.BIL"), Log);
  EXPECT_EQ(ReadWholeFile(folder + "/notes.csv"), "mes notes;a garder\r\n");
  EXPECT_EQ(ReadWholeFile(folder + "/page.html"), "<!DOCTYPE html>\n<p>le site de la classe</p>\n");
  // The readable log still gave its report; a report of its kind is replaced.
  EXPECT_EQ(ReadWholeFile(folder + "/b.csv").substr(0, 11), "\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;");
  // This run replaces the b.csv left by the ABSENT.BIL case and creates b.html; the next one
  // replaces both.
  EXPECT_EQ(RunTool(folder, "--csv b.csv --html b.html TAV.BIL"), 0) << ReadWholeFile(folder + "/err.txt");
  EXPECT_EQ(RunTool(folder, "--csv b.csv --html b.html TAV.BIL"), 0) << ReadWholeFile(folder + "/err.txt");
  // By now b.html is a report, but of the other kind, and that is not enough to let CSV replace
  // it.
  EXPECT_EQ(RunTool(folder, "--csv b.html TAV.BIL"), 1);
  // One file named for both reports is a misuse of the command line, hence 2 and not the 1 of a
  // refusal.
  EXPECT_EQ(RunTool(folder, "--csv same --html same TAV.BIL"), 2);
}

// No pipe, device, folder or oversized file can hold the command or make it grow: each is
// refused with its reason, and the logs beside it still give their report. The pipe has no
// writer: opening it to read would wait for ever.
TEST(TavBilanCommand, TakesOnlyOrdinaryLogsWithinTheirBound) {
  const std::string folder = TempFolder();
  WriteWholeFile(folder + "/TAV.BIL", Log);
  ASSERT_EQ(mkfifo((folder + "/PIPE.BIL").c_str(), 0600), 0);
  std::filesystem::create_directory(folder + "/DIR.BIL");
  // Sparse: a gigabyte and one byte that take no room on the disk.
  WriteWholeFile(folder + "/HUGE.BIL", "");
  ASSERT_EQ(truncate((folder + "/HUGE.BIL").c_str(), (1LL << 30) + 1), 0);
  const std::string notOrdinary = " : lecture impossible : pas un fichier ordinaire (dossier, tube ou périphérique)\n";
  struct Case {
    const char* log;
    std::string says;
  };
  const Case cases[] = {
      {"PIPE.BIL", "tav-bilan : PIPE.BIL" + notOrdinary},
      {"/dev/zero", "tav-bilan : /dev/zero" + notOrdinary},
      {"DIR.BIL", "tav-bilan : DIR.BIL" + notOrdinary},
      {"HUGE.BIL", "tav-bilan : HUGE.BIL : lecture impossible : fichier trop gros (1025 Mo, 1024 Mo au plus)\n"},
      {"ABSENT.BIL", "tav-bilan : ABSENT.BIL : lecture impossible\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTool(folder, "--csv b.csv " + std::string(c.log) + " TAV.BIL", "timeout 20 "), 1) << c.log;
    EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), c.says) << c.log;
    EXPECT_NE(ReadWholeFile(folder + "/b.csv").find("\nELEVE;2026-03-09;"), std::string::npos) << c.log;
    std::filesystem::remove(folder + "/b.csv");
  }
}

// A disk that fills while a report is written piece by piece (a limit on the file's size,
// its signal ignored): the old report stays, no temporary is left, and the others are
// written.
TEST(TavBilanCommand, ADiskFullMidReportKeepsTheOldOne) {
  const std::string folder = TempFolder();
  std::string log;
  for (int k = 0; k < 20000; ++k) log += Log;
  WriteWholeFile(folder + "/TAV.BIL", log);
  ASSERT_EQ(RunTool(folder, "--csv b.csv TAV.BIL"), 0);
  const std::string report = ReadWholeFile(folder + "/b.csv");
  ASSERT_GT(report.size(), 1u << 20) << "more than one piece";
  EXPECT_EQ(RunTool(folder, "--csv b.csv TAV.BIL", "trap '' XFSZ; ulimit -f 512; "), 1);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("tav-bilan : b.csv : écriture impossible : "), std::string::npos)
      << ReadWholeFile(folder + "/err.txt");
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("(fichier trop gros pour ce disque ou cette session)"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(folder + "/b.csv"), report);
  for (const auto& e : std::filesystem::directory_iterator(folder)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// A system short of memory: the command ends with a message, the report it would have
// replaced kept, no temporary left.
TEST(TavBilanCommand, ShortOfMemoryItEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a limit of address space";
#endif
  const std::string folder = TempFolder();
  const std::string run = Log + " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n";
  std::string log;
  for (int k = 0; k < 200000; ++k) log += run;
  WriteWholeFile(folder + "/TAV.BIL", log);
  ASSERT_EQ(RunTool(folder, "--csv b.csv TAV.BIL"), 0);
  const std::string report = ReadWholeFile(folder + "/b.csv");
  EXPECT_EQ(RunTool(folder, "--csv b.csv TAV.BIL", "ulimit -v 30000; "), 1);
  EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "tav-bilan : mémoire insuffisante, le bilan en cours n'est pas écrit\n");
  EXPECT_EQ(ReadWholeFile(folder + "/b.csv"), report);
  for (const auto& e : std::filesystem::directory_iterator(folder)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

}  // namespace
