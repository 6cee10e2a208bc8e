// The level button and its drop-down list of the four levels.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t* LevelListImage;
extern uint32_t LevelListImageSize;

bool ChooseLevel();
void DrawLevelButton();
void DrawLevelButtonPressed();
void DrawLevelList();
// True when the level file exists and its contents are sound; otherwise shows the read
// error and gives false. ok receives the result as well.
bool CheckLevelFile(const std::string& name, bool& ok);
std::string LevelFileName(int16_t level);  // "TAV1.NBR" .. "TAV4.NBR"
