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
std::string LevelCaptionFor(int16_t level);  // "Niveau 1" .. "Niveau 4"

// Checks the level's file and opens it as LevelFile. On any fault the read error is shown,
// the result is false and LevelFile stays as it was.
bool CheckAndOpenLevelFile(int16_t level);

