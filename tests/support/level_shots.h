// Shots taken by `shot NAME` while a box waits, read back for the level tests.
#pragma once

#include <string>
#include <vector>

// The shot folder of the build (created if need be), as ScriptSetShotFolder wants it.
std::string LevelShotFolder();

// A shot read back as palette indices of the palette in force (-1 for a colour it lacks);
// empty when it cannot be read.
std::vector<int> ReadShotIndices(const std::string& name);

// The indices of a rectangle of a 640-pixel-wide shot, row by row, both corners included.
std::vector<int> ShotRegion(const std::vector<int>& shot, int x1, int y1, int x2, int y2);
