#include "levels/level_list.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
uint8_t* LevelListImage;
uint32_t LevelListImageSize;
bool ChooseLevel() { return {}; }
void DrawLevelButton() {}
void DrawLevelButtonPressed() {}
void DrawLevelList() {}
bool CheckLevelFile([[maybe_unused]] const std::string& name, [[maybe_unused]] bool& ok) { return {}; }
std::string LevelFileName([[maybe_unused]] int16_t level) { return {}; }
