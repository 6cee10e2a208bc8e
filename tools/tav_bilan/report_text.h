// The report as an aligned text table for the terminal, one line per run (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_out.h"
#include "tools/tav_bilan/report_rows.h"

void WriteReportText(const ReportTable& rows, ReportOut& out);
std::string ReportText(const ReportTable& rows);
// One line per problem of the logs, "FILE, ligne N : ligne illisible, ignorée : [...]".
std::string ProblemsText(const std::vector<LogProblem>& problems);
