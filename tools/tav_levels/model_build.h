// One model made into one object record, as `tav-levels build` makes it and as the
// teacher page makes it in the browser: read, meshed, drawn, then checked as `check`
// would check it once stored, so that a record the program would refuse is never kept.
#pragma once

#include <string>
#include <vector>

// The record's RecordBytes bytes appended to level when the model is sound; otherwise
// problems holds why, in French, a line each.
bool BuildModelRecord(const std::string& path, std::string& level, std::vector<std::string>& problems);
