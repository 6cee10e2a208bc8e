// What a teacher's level file must satisfy: what the program checks when it opens it,
// and the rules that make an exercise fair (views that fit their frames, that agree in
// width, height and depth, that the pupil can tell apart, perspectives without hidden
// lines).
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"

// Each problem of one record as a line "vue de Face : ...".
void CheckRecordContent(const ObjectRecordType& record, std::vector<std::string>& problems);

// Each problem of a level file as a line "objet N, vue de Face : ...". False when the
// file cannot be read at all (problems then holds why).
bool CheckLevelFile(const std::string& path, std::vector<std::string>& problems, int& objects);
