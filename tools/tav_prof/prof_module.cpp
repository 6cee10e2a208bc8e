// The teacher page's WebAssembly module: the class results of `tav-bilan`, the level
// building of `tav-levels build` and its contact sheet, by the tools' own code. The page
// hands bytes in and takes bytes out (ProfOut, ProfOutSize); a model goes through the
// module's memory file system under its own name, so that its problems read as the
// tool's.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

struct ProfState {
  LogReading reading;
  std::string out;  // what the last call gives back
  int sheetWidth = 0;
  int sheetHeight = 0;
};

ProfState Prof;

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

EMSCRIPTEN_KEEPALIVE void ProfLogsClear() { Prof.reading = LogReading{}; }

EMSCRIPTEN_KEEPALIVE void ProfLogAdd(const char* name, const uint8_t* bytes, int size) {
  ReadResultsLog(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)), name,
                 Prof.reading);
}

EMSCRIPTEN_KEEPALIVE const char* ProfReportHtml() {
  return Give(ReportHtml(ReportRows(Prof.reading), Prof.reading.problems));
}
EMSCRIPTEN_KEEPALIVE const char* ProfReportCsv() { return Give(ReportCsv(ReportRows(Prof.reading))); }
EMSCRIPTEN_KEEPALIVE const char* ProfReportProblems() { return Give(ProblemsText(Prof.reading.problems)); }
EMSCRIPTEN_KEEPALIVE int ProfRunCount() { return static_cast<int>(Prof.reading.runs.size()); }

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
