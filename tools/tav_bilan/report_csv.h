// The report as a spreadsheet opens it with its import's defaults, in French: semicolons
// between cells, UTF-8 with a byte order mark (without it Excel reads the accents in the
// old Windows code page), CR LF line ends. Dates and times in ISO 8601, the one form
// LibreOffice reads as a date when it is not told to look for others (the French
// 09/03/2026 arrived as text there). A cell holding a comma or a tab is quoted: the
// import splits there too. One row per run, every level in its five columns, so that the
// columns stay where a teacher's formulas expect them.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_out.h"
#include "tools/tav_bilan/report_rows.h"

void WriteReportCsv(const ReportTable& rows, ReportOut& out);
std::string ReportCsv(const ReportTable& rows);

// The columns' titles, in the CSV file and the workbook alike.
std::vector<std::string> ReportColumnTitles();

// What the Passage column says: "complet", "incomplet" or "aucun niveau".
std::string RunEndText(const ReportRow& row);
