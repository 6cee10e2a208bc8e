// The small charts of a pupil's page, as inline SVG drawn here (the page loads nothing
// from outside): the score run after run, and right and wrong placements per level.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_bilan/report_rows.h"

// The pupil's runs in date order; a run cut short has no score and leaves a gap.
std::string ScoreChart(const std::vector<const ReportRow*>& runs);
// Right and wrong placements at each level, over all the pupil's runs.
std::string LevelChart(const std::vector<const ReportRow*>& runs);

// Text made safe inside HTML and SVG.
std::string HtmlEscaped(const std::string& text);
