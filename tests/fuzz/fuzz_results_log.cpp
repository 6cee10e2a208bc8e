// Feeds any bytes to tav-bilan's results-log reader as a log, then makes the three
// reports of what it read, so that no log, however damaged, can crash the teacher's tool.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/tav_bilan/log_reader.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_bilan/report_html.h"
#include "tools/tav_bilan/report_rows.h"
#include "tools/tav_bilan/report_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogReading reading;
  ReadResultsLog(std::string_view(reinterpret_cast<const char*>(data), size), "TAV.BIL", reading);
  const ReportTable rows = ReportRows(reading);
  const size_t total = ReportText(rows).size() + ProblemsText(reading.problems).size() + ReportCsv(rows).size() +
                       ReportHtml(rows, reading.problems).size();
  return total == 0 ? 1 : 0;
}
