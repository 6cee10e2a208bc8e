// The tav-bilan command's arguments and its refusals: it never writes over one of the
// logs it reads, nor over a file that is not one of its reports.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "support/headless.h"

namespace {

// The smallest log these tests need: one run's header and its rule, with no level line.
const std::string Log = " ELEVE    Lundi  le  9/3/2026  \x85  9: 0 \r\n" + std::string(78, '\xC4') + "\r\n";

// The tool runs inside the test's folder, so plain file names in the arguments mean files there.
// The next call overwrites out.txt and err.txt, so they must be read before it. A shell that did
// not end normally gives -1.
int RunTool(const std::string& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder + "' && '" + std::string(TAV_BILAN_BINARY) + "' " + arguments +
                              " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Help goes to standard output with exit code 0; a command line the tool cannot use gives 2 and a
// message on standard error.
TEST(TavBilanCommand, HelpSaysWhatItDoes) {
  const std::string folder = TempFolder();
  EXPECT_EQ(RunTool(folder, "--help"), 0);
  EXPECT_NE(ReadWholeFile(folder + "/out.txt").find("le bilan de la classe"), std::string::npos);
  EXPECT_EQ(RunTool(folder, ""), 2);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("tav-bilan --csv"), std::string::npos);
  EXPECT_EQ(RunTool(folder, "--pdf x TAV.BIL"), 2);
  EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "tav-bilan : --pdf : option inconnue\n");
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

}  // namespace
