// tav-bilan: the class results at a glance, from the results logs of TAV. This file and
// command_*.cpp alone touch files and arguments; reading and reports are plain functions.
//
// The logs are read piece by piece and each run kept as its table row only; only the
// reports asked are made, each written to its file as it is made: a school's year of logs
// takes less memory than their size.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tools/tav_bilan/command_files.h"
#include "tools/tav_bilan/command_xlsx.h"
#include "tools/tav_bilan/log_reader.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_bilan/report_html.h"
#include "tools/tav_bilan/report_rows.h"
#include "tools/tav_bilan/report_text.h"
#include "tools/tav_levels/output_file.h"

namespace {

const char* const Usage =
    "tav-bilan : le bilan de la classe, à partir des journaux de résultats de TAV (TAV.BIL)\n"
    "\n"
    "  tav-bilan TAV.BIL...                        un passage par ligne, trié par élève puis par date\n"
    "  tav-bilan --csv BILAN.csv TAV.BIL...        le même tableau pour un tableur (LibreOffice, Excel)\n"
    "  tav-bilan --xlsx BILAN.xlsx TAV.BIL...      le même tableau en classeur, dates et nombres typés\n"
    "  tav-bilan --html BILAN.html TAV.BIL...      une page : la classe, puis chaque élève et ses graphes\n"
    "\n"
    "Pour chaque passage : le prénom, la date, l'heure, pour chaque niveau travaillé les bons et\n"
    "mauvais placements, les points, les minutes et les objets, puis le total, le score et\n"
    "l'appréciation. Un passage sans total (machine éteinte, disque plein) est marqué incomplet ;\n"
    "un élève parti avant de choisir un niveau, « aucun niveau ».\n"
    "Une ligne illisible est signalée avec son fichier et son numéro, puis ignorée.\n"
    "Le fichier CSV est séparé par des points-virgules, en UTF-8, les dates en aaaa-mm-jj.\n"
    "Avec --csv, --xlsx ou --html, le tableau n'est pas affiché. Un fichier de sortie existant\n"
    "n'est remplacé que s'il est un bilan du même genre, jamais un des journaux lus.\n"
    "Un journal est un fichier ordinaire de 1024 Mo au plus (un million de passages en font\n"
    "350) ; un dossier, un tube ou un périphérique est refusé.\n";

struct Options {
  std::string csv, html, xlsx;
  std::vector<std::string> logs;
};

void Complain(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "tav-bilan : %s : %s\n", where.c_str(), what.c_str());
}

std::string* OutputOption(const std::string& a, Options& o) {
  return a == "--csv" ? &o.csv : a == "--html" ? &o.html : a == "--xlsx" ? &o.xlsx : nullptr;
}

// 0: go on; otherwise the exit code (help asked, or arguments wrong).
int ParseArguments(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return std::fputs(Usage, stdout), -1;
    std::string* output = OutputOption(a, o);
    if (output != nullptr && i + 1 < argc) {
      *output = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      Complain(a, output != nullptr ? "il manque le nom du fichier" : "option inconnue");
      return 2;
    } else {
      o.logs.push_back(a);
    }
  }
  if (o.logs.empty()) return std::fputs(Usage, stderr), 2;
  return 0;
}

// The report goes to a temporary beside its file as it is made, and takes its place whole.
template <typename Make>
bool WriteReport(const std::string& path, const std::string& mark, const Options& o, Make make) {
  if (path.empty()) return true;
  std::string problem;
  if (!MayWriteReport(path, mark, o.logs, problem)) return Complain(path, problem), false;
  OutputFile file;
  if (!OpenOutputFile(path, file, problem)) return Complain(path, problem), false;
  ReportOut out;
  out.flush = [&](std::string_view bytes) { return WriteOutputPiece(file, bytes, problem); };
  try {
    make(out);
  } catch (const std::bad_alloc&) {
    AbandonOutputFile(file);
    throw;
  }
  if (!out.failed && FinishOutputFile(file, problem)) return true;
  AbandonOutputFile(file);
  Complain(path, problem);
  return false;
}

bool ReadLogs(const Options& o, ReportTable& rows, LogReading& reading) {
  reading.keptProblems = o.html.empty() ? 0 : ShownProblems;
  reading.takeProblem = [](const LogProblem& p) { std::fputs((ProblemText(p) + "\n").c_str(), stderr); };
  reading.takeRun = [&rows](LogRun&& run) { rows.push_back(ReportRowOf(run, rows.size())); };
  bool ok = true;
  for (const std::string& path : o.logs) {
    std::string problem;
    if (!ReadLogFile(path, reading, problem)) {
      Complain(path, problem);
      ok = false;
    }
  }
  SortReportRows(rows);
  return ok;
}

void PrintTable(const ReportTable& rows) {
  ReportOut out;
  out.flush = [](std::string_view bytes) { return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size(); };
  WriteReportText(rows, out);
}

int Bilan(int argc, char** argv) {
  Options o;
  const int stop = ParseArguments(argc, argv, o);
  if (stop != 0) return stop < 0 ? 0 : stop;
  if (SameFile(o.csv, o.html) || SameFile(o.csv, o.xlsx) || SameFile(o.html, o.xlsx))
    return Complain(o.csv.empty() ? o.html : o.csv, "le même fichier pour deux bilans"), 2;
  ReportTable rows;
  LogReading reading;
  bool ok = ReadLogs(o, rows, reading);
  if (o.csv.empty() && o.html.empty() && o.xlsx.empty()) PrintTable(rows);
  ok = WriteReport(o.csv, "\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;", o, [&](ReportOut& out) { WriteReportCsv(rows, out); }) && ok;
  ok = WriteReport(o.html, std::string("<!DOCTYPE html>\n") + ReportHtmlMark, o, [&](ReportOut& out) {
         WriteReportHtml(rows, reading.problems, reading.problemCount, out);
       }) && ok;
  std::string problem;
  if (!WriteXlsxReport(o.xlsx, rows, o.logs, problem)) {
    Complain(o.xlsx, problem);
    ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace

// A system short of memory ends the run with a message; a report being made is left out,
// the file it would replace kept as it was.
int main(int argc, char** argv) {
  try {
    return Bilan(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("tav-bilan : mémoire insuffisante, le bilan en cours n'est pas écrit\n", stderr);
    return 1;
  }
}
