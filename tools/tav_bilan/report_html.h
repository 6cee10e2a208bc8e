// The report as one self-contained web page: the class table, sortable by any column;
// for each pupil the runs over time with two small charts; runs cut short and the lines
// that could not be read flagged. Nothing is loaded from outside the page.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_rows.h"

// The mark that tells one of these pages from any other file.
inline constexpr const char* ReportHtmlMark = "<!-- tav-bilan -->";

std::string ReportHtml(const std::vector<ReportRow>& rows, const std::vector<LogProblem>& problems);
