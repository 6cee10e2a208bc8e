#include "levels/progression.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
std::vector<int16_t> DoneObjects[5];
int16_t DoneCount;
void NextObject() {}
bool IsObjectDone([[maybe_unused]] int16_t level, [[maybe_unused]] int16_t number) { return {}; }
void DrawLevelBanner([[maybe_unused]] const std::string& caption) {}
void CloseLevelFile() {}
bool OpenLevelFile([[maybe_unused]] const std::string& name, [[maybe_unused]] int16_t level) { return {}; }
void ResetProgressionState() {}
