// The report as one self-contained web page: the class table, sortable by any column;
// for each pupil the runs over time with two small charts; runs cut short and the lines
// that could not be read flagged. Nothing is loaded from outside the page.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_out.h"
#include "tools/tav_bilan/report_rows.h"

// The mark that tells one of these pages from any other file.
inline constexpr const char* ReportHtmlMark = "<!-- tav-bilan -->";

// The page lists the first ShownProblems problems and counts the others (problemCount in
// all, when more were found than kept): a log of a million damaged lines gives a page that
// a browser still opens, and the command's error output still names every one.
inline constexpr size_t ShownProblems = 100;

void WriteReportHtml(const ReportTable& rows, const std::vector<LogProblem>& problems, size_t problemCount,
                     ReportOut& out);
std::string ReportHtml(const ReportTable& rows, const std::vector<LogProblem>& problems, size_t problemCount = 0);
