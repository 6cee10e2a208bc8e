// tav-bilan: the class results at a glance, from the results logs of TAV. This file alone
// touches files and arguments; reading and reports are plain functions of bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tav_bilan/log_reader.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_bilan/report_html.h"
#include "tools/tav_bilan/report_rows.h"
#include "tools/tav_bilan/report_text.h"
#include "tools/tav_levels/output_file.h"

namespace {

// Goes to stdout when help is asked for, to stderr when no log is named.
const char* const Usage =
    "tav-bilan : le bilan de la classe, à partir des journaux de résultats de TAV (TAV.BIL)\n"
    "\n"
    "  tav-bilan TAV.BIL...                        un passage par ligne, trié par élève puis par date\n"
    "  tav-bilan --csv BILAN.csv TAV.BIL...        le même tableau pour un tableur (LibreOffice, Excel)\n"
    "  tav-bilan --html BILAN.html TAV.BIL...      une page : la classe, puis chaque élève et ses graphes\n"
    "\n"
    "Pour chaque passage : le prénom, la date, l'heure, pour chaque niveau travaillé les bons et\n"
    "mauvais placements, les points, les minutes et les objets, puis le total, le score et\n"
    "l'appréciation. Un passage sans total (machine éteinte, disque plein) est marqué incomplet.\n"
    "Une ligne illisible est signalée avec son fichier et son numéro, puis ignorée.\n"
    "Le fichier CSV est séparé par des points-virgules, en UTF-8, les dates en jj/mm/aaaa.\n"
    "Avec --csv ou --html, le tableau n'est pas affiché. Un fichier de sortie existant n'est\n"
    "remplacé que s'il est un bilan du même genre, jamais un des journaux lus.\n";

// An empty csv or html path means that report was not asked for; with both empty the table goes to
// stdout.
struct Options {
  std::string csv, html;
  std::vector<std::string> logs;
};

void Complain(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "tav-bilan : %s : %s\n", where.c_str(), what.c_str());
}

// 0: go on; otherwise the exit code (help asked, or arguments wrong).
int ParseArguments(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // -1 tells main to stop with exit code 0, since asking for help is not an error.
    if (a == "--help" || a == "-h") return std::fputs(Usage, stdout), -1;
    // The word after the option is taken as the file name whatever it looks like, and a repeated
    // option keeps the last name. An option that ends the command line has no such word and falls
    // to the next branch, which complains.
    if ((a == "--csv" || a == "--html") && i + 1 < argc) {
      (a == "--csv" ? o.csv : o.html) = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      Complain(a, a == "--csv" || a == "--html" ? "il manque le nom du fichier" : "option inconnue");
      return 2;
    } else {
      // A word with a single hyphen, other than -h, lands here too and is taken as a log's path.
      o.logs.push_back(a);
    }
  }
  if (o.logs.empty()) return std::fputs(Usage, stderr), 2;
  return 0;
}

// An empty file is read successfully as no bytes. A file that cannot be opened leaves the stream
// failed, and the result is false.
bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return in.good() || in.eof();
}

// Equal text is tested first because equivalent needs existing files: two identical names of a
// file not yet created must still match. equivalent then finds one file behind two spellings or a
// link; its errors count as "not the same".
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code e;
  return a == b || std::filesystem::equivalent(a, b, e);
}

// An output may replace only a report of its own kind, never one of the logs.
bool MayWrite(const std::string& path, const std::string& mark, const Options& o) {
  // Done before the look at the content, so that an output naming a log gets its own message.
  for (const std::string& log : o.logs)
    if (SameFile(path, log)) return Complain(path, "c'est un des journaux lus : il n'est pas remplacé"), false;
  std::error_code e;
  if (!std::filesystem::exists(path, e)) return true;
  std::string bytes;
  // The tests run from left to right: a directory is refused before an attempt to read it, and the
  // content is compared only after a successful read. A file shorter than the mark does not match.
  if (!std::filesystem::is_regular_file(path, e) || !ReadWhole(path, bytes) || bytes.compare(0, mark.size(), mark) != 0)
    return Complain(path, "ce fichier existe et n'est pas un bilan de ce genre : il n'est pas remplacé"), false;
  return true;
}

// A report that was not asked for counts as a success, so main can call this for both.
bool WriteReport(const std::string& path, const std::string& mark, const std::string& bytes, const Options& o) {
  if (path.empty()) return true;
  if (!MayWrite(path, mark, o)) return false;
  std::string problem;
  if (WriteOutputFile(path, bytes, problem)) return true;
  Complain(path, problem);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  const int stop = ParseArguments(argc, argv, o);
  if (stop != 0) return stop < 0 ? 0 : stop;
  // The test for an empty csv is needed: without it two absent options would be equal and stop the
  // program.
  if (!o.csv.empty() && SameFile(o.csv, o.html)) return Complain(o.csv, "le même fichier pour --csv et --html"), 2;
  bool ok = true;
  LogReading reading;
  for (const std::string& path : o.logs) {
    std::string bytes;
    if (!ReadWhole(path, bytes) || !std::filesystem::is_regular_file(path)) {
      Complain(path, "lecture impossible");
      // One unreadable log does not stop the others: the report is still made from the rest, and
      // the exit code becomes 1.
      ok = false;
      continue;
    }
    ReadResultsLog(bytes, path, reading);
  }
  // Problem lines inside a log are reported here but leave the exit code alone.
  std::fputs(ProblemsText(reading.problems).c_str(), stderr);
  const std::vector<ReportRow> rows = ReportRows(reading);
  if (o.csv.empty() && o.html.empty()) std::fputs(ReportText(rows).c_str(), stdout);
  // WriteReport stands before && ok so that the HTML is still written when the CSV failed. The
  // mark is the byte order mark and the first title that ReportCsv writes; if that title changes,
  // this must follow, or earlier reports will no longer be replaced.
  ok = WriteReport(o.csv, "\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;", ReportCsv(rows), o) && ok;
  ok = WriteReport(o.html, std::string("<!DOCTYPE html>\n") + ReportHtmlMark, ReportHtml(rows, reading.problems), o) && ok;
  return ok ? 0 : 1;
}
