// Which object comes next, promotion to the next level and the end of the work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Object numbers given so far in each level [1..4], in order; slots [1..DoneCount] of the
// current level's row are meaningful. A row is sized to its level file when it is opened,
// so a level of more than 20 objects is provided for.
extern std::vector<int16_t> DoneObjects[5];
extern int16_t DoneCount;

void NextObject();
bool IsObjectDone(int16_t level, int16_t number);
void DrawLevelBanner(const std::string& caption);
void CloseLevelFile();
// Assigns LevelFile to the name and opens it (record size 4848); sizes the done row of
// the given level. False when it cannot be opened.
bool OpenLevelFile(const std::string& name, int16_t level);
void ResetProgressionState();
