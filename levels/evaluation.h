// The evaluation sentence for a score: the promotion box shows it, and the teacher's
// results report puts it beside each run's score.
#pragma once

#include <string>

// Code page 437, with the leading blanks that centre it in the promotion box.
std::string EvaluationFor(double score);
