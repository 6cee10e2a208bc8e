// The report as a workbook (.xlsx), made by libxlsxwriter: the CSV file's columns with
// typed cells (dates as dates, numbers as numbers), the titles frozen above a filter, so
// that Excel and Calc open it alike with nothing to choose.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_rows.h"

// The first bytes of every workbook this writes, and of few others: the mark that lets it
// replace only its own workbooks.
extern const std::string XlsxMark;

// Nothing to do for an empty path. False with problem in French when it was not written;
// the file is then as it was.
bool WriteXlsxReport(const std::string& path, const ReportTable& rows, const std::vector<std::string>& logs,
                     std::string& problem);
