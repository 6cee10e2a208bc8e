// The teacher page's WebAssembly module: the class results of `tav-bilan`, the level
// building of `tav-levels build` and its contact sheet, by the tools' own code. The page
// hands bytes in and takes bytes out (ProfOut, ProfOutSize); a model goes through the
// module's memory file system under its own name, so that its problems read as the
// tool's.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "objects/level_file.h"
#include "platform/files.h"
#include "platform/surface/surface.h"
#include "tools/tav_bilan/log_reader.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_bilan/report_html.h"
#include "tools/tav_bilan/report_rows.h"
#include "tools/tav_bilan/report_text.h"
#include "tools/tav_levels/contact_sheet.h"
#include "tools/tav_levels/model_build.h"

namespace {

// The page shows the class page of at most this many runs: a year of a class is a few
// thousand, and a page of far more is one a browser opens only slowly, if at all. Past
// it, the CSV file is still made; the command makes the page of any number.
constexpr size_t ShownRunLimit = 10000;

struct ProfState {
  LogReading reading;
  ReportTable rows;  // each run as its row only, as the command keeps them
  bool sorted = false;
  std::unique_ptr<LogFeed> feed;  // the log being read, piece by piece
  std::string out;  // what the last call gives back
  int sheetWidth = 0;
  int sheetHeight = 0;
};

ProfState Prof;

void StartReading() {
  Prof.feed.reset();
  Prof.reading = LogReading{};
  Prof.rows.clear();
  Prof.sorted = false;
  Prof.reading.keptProblems = ShownProblems;
  Prof.reading.takeRun = [](LogRun&& run) { Prof.rows.push_back(ReportRowOf(run, Prof.rows.size())); };
}

const ReportTable& Rows() {
  if (!Prof.sorted) SortReportRows(Prof.rows);
  Prof.sorted = true;
  return Prof.rows;
}

// The first problems, as the command names them, and how many more there are.
std::string ShownProblemsText() {
  std::string text = ProblemsText(Prof.reading.problems);
  const size_t more = Prof.reading.problemCount - Prof.reading.problems.size();
  if (more > 0) text += "… et " + std::to_string(more) + " autre(s) ligne(s) illisible(s), que la commande tav-bilan nomme toutes.\n";
  return text;
}

const char* Give(std::string text) {
  Prof.out = std::move(text);
  return Prof.out.c_str();
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The pixels as a canvas takes them: R, G, B, A.
std::string SheetRgba() {
  std::string rgba(Graph.pixels.size() * 4, '\0');
  for (size_t i = 0; i < Graph.pixels.size(); ++i) {
    const auto& rgb = Graph.palette[Graph.pixels[i] & 15u];
    rgba[4 * i] = static_cast<char>(rgb[0]);
    rgba[4 * i + 1] = static_cast<char>(rgb[1]);
    rgba[4 * i + 2] = static_cast<char>(rgb[2]);
    rgba[4 * i + 3] = static_cast<char>(0xFF);
  }
  return rgba;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int ProfOutSize() { return static_cast<int>(Prof.out.size()); }
EMSCRIPTEN_KEEPALIVE const char* ProfOut() { return Prof.out.c_str(); }

EMSCRIPTEN_KEEPALIVE void ProfLogsClear() { StartReading(); }

// A log read in pieces, as the page's worker takes them from the file: never whole in
// the module's memory.
EMSCRIPTEN_KEEPALIVE void ProfLogStart(const char* name) {
  Prof.feed = std::make_unique<LogFeed>(StartResultsLog(name, Prof.reading));
  Prof.sorted = false;
}
EMSCRIPTEN_KEEPALIVE void ProfLogPiece(const uint8_t* bytes, int size) {
  if (Prof.feed) FeedResultsLog(*Prof.feed, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
}
EMSCRIPTEN_KEEPALIVE void ProfLogEnd() {
  if (Prof.feed) EndResultsLog(*Prof.feed);
  Prof.feed.reset();
}

EMSCRIPTEN_KEEPALIVE void ProfLogAdd(const char* name, const uint8_t* bytes, int size) {
  ProfLogStart(name);
  ProfLogPiece(bytes, size);
  ProfLogEnd();
}

EMSCRIPTEN_KEEPALIVE int ProfShownRunLimit() { return static_cast<int>(ShownRunLimit); }
EMSCRIPTEN_KEEPALIVE const char* ProfReportHtml() {
  return Give(ReportHtml(Rows(), Prof.reading.problems, Prof.reading.problemCount));
}
EMSCRIPTEN_KEEPALIVE const char* ProfReportCsv() { return Give(ReportCsv(Rows())); }
EMSCRIPTEN_KEEPALIVE const char* ProfReportProblems() { return Give(ShownProblemsText()); }
EMSCRIPTEN_KEEPALIVE int ProfRunCount() { return static_cast<int>(Prof.rows.size()); }
EMSCRIPTEN_KEEPALIVE int ProfProblemCount() { return static_cast<int>(Prof.reading.problemCount); }

// The model is the file at path, its front seen from face and its top towards top
// ("-y", "+z"...). Gives: 1 when accepted, 0 when refused, and in ProfOut the record
// (RecordBytes, its drawings as far as they could be made, empty when none could), then
// the problems and the warnings, a line each, "attention, " before a warning.
EMSCRIPTEN_KEEPALIVE int ProfBuildModel(const char* path, const char* face, const char* top) {
  ModelBuild build;
  BuildModel(path, ModelOrientation{face, top}, build);
  std::string out(RecordBytes, '\0');
  if (build.drawn) EncodeObjectRecord(build.record, reinterpret_cast<uint8_t*>(out.data()));
  for (const std::string& w : build.warnings) build.problems.push_back("attention, " + w);
  Give(out + Lines(build.problems));
  return build.accepted ? 1 : 0;
}

// The sheet of records' bytes as RGBA in ProfOut. problems holds, for each record in
// turn, the problems of a refused model a line each (none for an accepted one), then a
// line "--": the sheet marks the refused rows and their drawings at fault.
EMSCRIPTEN_KEEPALIVE int ProfDrawSheet(const uint8_t* bytes, int size, const char* title, const char* problems) {
  std::vector<ObjectRecordType> records;
  for (int at = 0; at + static_cast<int>(RecordBytes) <= size; at += static_cast<int>(RecordBytes)) {
    records.emplace_back();
    DecodeObjectRecord(bytes + at, records.back());
  }
  std::vector<SheetMark> marks;
  std::vector<std::string> lines;
  std::string all = problems;
  for (size_t from = 0; from <= all.size();) {
    const size_t end = std::min(all.find('\n', from), all.size());
    const std::string line = all.substr(from, end - from);
    if (line == "--") marks.push_back(MarkOfProblems(lines)), lines.clear();
    else if (!line.empty()) lines.push_back(line);
    from = end + 1;
  }
  std::vector<int> skipped;
  DrawContactSheetSurface(records, title, skipped, marks);
  Prof.sheetWidth = Graph.width;
  Prof.sheetHeight = Graph.height;
  Give(SheetRgba());
  CloseSurface();
  return static_cast<int>(skipped.size());
}
EMSCRIPTEN_KEEPALIVE int ProfSheetWidth() { return Prof.sheetWidth; }
EMSCRIPTEN_KEEPALIVE int ProfSheetHeight() { return Prof.sheetHeight; }

}  // extern "C"
