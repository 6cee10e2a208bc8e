// The report as a spreadsheet opens it in French: semicolons between cells, UTF-8 with a
// byte order mark (without it Excel reads the accents in the old Windows code page),
// dates as dd/mm/yyyy, CR LF line ends. One row per run, every level in its five
// columns, so that the columns stay where a teacher's formulas expect them.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_rows.h"

std::string ReportCsv(const std::vector<ReportRow>& rows);
