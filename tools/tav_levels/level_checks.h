// What a teacher's level file must satisfy: what the program checks when it opens it,
// and the rules that make an exercise fair (views that fit their frames, that agree in
// width, height and depth, perspectives without hidden lines).
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"
#include "tools/tav_levels/geometry.h"

// Each problem of one record as a line "vue de Face : ...".
void CheckRecordContent(const ObjectRecordType& record, std::vector<std::string>& problems);

// What makes a sound record hard to read, as a line "vue de Face : ...": parallel lines
// closer than MinLineGap, a view thinner than MinViewSide in its thumbnail, two lines
// from one point at so small an angle that they read as a kink; and six views alike.
void WarnRecordContent(const ObjectRecordType& record, std::vector<std::string>& warnings);

// What the teacher should know and need not change: equal views of a symmetric piece,
// which the exercise takes either way.
void NoteRecordContent(const ObjectRecordType& record, std::vector<std::string>& notes);

// The segments a stored chain draws: none into or out of a pen-up.
std::vector<Segment2> ChainSegments(const DrawPoint* points, int count);

// In drawing units, which are the thumbnail's pixels: a dotted line one unit from a thick
// one merges with it, and a view a dozen pixels high is a crowded strip.
constexpr int MinLineGap = 4;
constexpr int MinViewSide = 16;

// A file of another kind given in place of a level: a model instead of the level built
// from it, a sheet instead of the level it shows. What to say of it, or "" for any other.
std::string OtherKindOfFile(const std::string& path, const std::string& bytes);

// Each problem of a level file as a line "objet N, vue de Face : ...", and each warning
// the same way. False when the file cannot be read at all (problems then holds why).
bool CheckLevelFile(const std::string& path, std::vector<std::string>& problems, std::vector<std::string>& warnings,
                    std::vector<std::string>& notes, int& objects);
