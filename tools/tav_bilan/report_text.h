// The report as an aligned text table for the terminal, one line per run (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_rows.h"

std::string ReportText(const std::vector<ReportRow>& rows);
// One line per problem of the logs, "FILE, ligne N : ligne illisible, ignorée : [...]".
std::string ProblemsText(const std::vector<LogProblem>& problems);
