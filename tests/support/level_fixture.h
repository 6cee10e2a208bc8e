// Level files for tests, whose drawings tell at a glance which object and which view a
// frame shows. Records are encoded by the program's own EncodeObjectRecord.
//
// Object o (counted from 0):
//   the view of code c (2..7) is a closed horizontal bar 10 * c units long and 4 + o % 20
//   units high, its lower left corner at (0, 0): the length tells the view, the height
//   the object;
//   drawing 1 is a square of side 20 + o % 20 with one diagonal seen and the other hidden,
//   view code 0; drawing 8 is a triangle of the same width, view code 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/level_file.h"

Drawing FixtureBar(int16_t viewCode, int object);
Drawing FixturePerspective(int16_t index, int object);  // index 1 or 8

// A sound object; viewOrder gives the view code stored in drawings 2 to 7, in that order.
ObjectRecordType FixtureObject(int object, const std::vector<int16_t>& viewOrder = {2, 3, 4, 5, 6, 7});

// A symmetric object: FixtureObject whose right and left views are one drawing, a plate
// 30 units wide (read as the right view's bar) with a square hole drawn after a pen-up,
// its hidden edges across.
ObjectRecordType FixtureSymmetricObject(int object);

// The bytes of a level file of the given objects, or of objects 0..count-1.
std::string FixtureLevelBytes(const std::vector<ObjectRecordType>& objects);
std::string FixtureLevelBytes(int count);

// Writes a level file of objects 0..count-1 (count 0: an empty file).
void WriteFixtureLevel(const std::string& path, int count);
// Writes "TAV1.NBR" .. "TAV4.NBR" in the current folder, with the given numbers of objects.
void WriteFixtureLevels(int level1, int level2, int level3, int level4);

// Makes one drawing of one object (both counted as in the file: object from 0, drawing
// 1..8) claim the given number of visible points, as a damaged file would.
void SetVisibleCount(std::string& bytes, int object, int drawing, int16_t count);
