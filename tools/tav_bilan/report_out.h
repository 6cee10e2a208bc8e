// Where a report goes as it is made: to a file in pieces, so that the report of a year's
// logs never sits whole in memory, or kept whole as a text (the teacher's page).
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct ReportOut {
  std::string text;
  // When set, takes the text made so far each time it passes a bound; false when it could
  // not be written, and what follows is then dropped.
  std::function<bool(std::string_view)> flush;
  bool failed = false;
};

void Put(ReportOut& out, std::string_view bytes);
// Hands over what is left: the report is whole.
void FlushReport(ReportOut& out);
