/*
 * Builds object records from simple computed shapes and turns them into level file bytes.
 * FixtureObject puts the perspectives in drawings 1 and 8 and the bars between them; the symmetric
 * variant then replaces two of the bars. The byte functions encode the records one after another,
 * RecordBytes apart, and SetVisibleCount relies on that layout to alter a finished file.
 */
#include "support/level_fixture.h"

#include "platform/files.h"
#include "support/headless.h"

namespace {

// Points are stored from element 1, so a path of 3 fills points[1] to points[3] and leaves element
// 0 alone. The path must fit the array, as nothing here checks its length.
void SetPath(DrawPoint* points, int16_t& count, const std::vector<DrawPoint>& path) {
  count = static_cast<int16_t>(path.size());
  for (size_t j = 0; j < path.size(); ++j) points[j + 1] = path[j];
}

int16_t Units(int v) { return static_cast<int16_t>(v); }

// 30 units wide, as the bar of the right view, so that the driver reads both as that view.
Drawing HoledPlate(int16_t viewCode) {
  Drawing d{};
  d.viewCode = viewCode;
  const DrawPoint up{PenUp, PenUp};
  SetPath(d.visible, d.visibleCount,
          {{0, 0}, {30, 0}, {30, 16}, {0, 16}, {0, 0}, up, {10, 4}, {20, 4}, {20, 12}, {10, 12}, {10, 4}});
  SetPath(d.hidden, d.hiddenCount, {{10, 0}, {10, 16}, up, {20, 0}, {20, 16}});
  return d;
}

}  // namespace

Drawing FixtureBar(int16_t viewCode, int object) {
  Drawing d{};
  d.viewCode = viewCode;
  const int16_t length = Units(10 * viewCode);
  // Object 25 gets height 4 + 5 = 9, the same as object 5: heights repeat after 20 objects.
  const int16_t height = Units(4 + object % 20);
  SetPath(d.visible, d.visibleCount, {{0, 0}, {length, 0}, {length, height}, {0, height}, {0, 0}});
  return d;
}

Drawing FixturePerspective(int16_t index, int object) {
  Drawing d{};
  const int16_t side = Units(20 + object % 20);
  if (index == 8) {
    d.viewCode = 1;
    SetPath(d.visible, d.visibleCount, {{0, 0}, {side, 0}, {Units(side / 2), side}, {0, 0}});
    return d;
  }
  d.viewCode = 0;
  // The square closes at (0, 0), and the last point then draws the visible diagonal from there.
  SetPath(d.visible, d.visibleCount, {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}, {side, side}});
  SetPath(d.hidden, d.hiddenCount, {{side, 0}, {0, side}});
  return d;
}

ObjectRecordType FixtureObject(int object, const std::vector<int16_t>& viewOrder) {
  ObjectRecordType record{};
  record.drawing[1] = FixturePerspective(1, object);
  record.drawing[8] = FixturePerspective(8, object);
  // Entries past the sixth are ignored; with fewer than six, the remaining drawings stay zeroed,
  // without points.
  for (size_t k = 0; k < 6 && k < viewOrder.size(); ++k) record.drawing[k + 2] = FixtureBar(viewOrder[k], object);
  return record;
}

ObjectRecordType FixtureSymmetricObject(int object) {
  ObjectRecordType record = FixtureObject(object);
  for (int i = 2; i <= 7; ++i) {
    const int16_t code = record.drawing[i].viewCode;
    // Chosen by the stored view code, not by position. The two plates differ in that code alone.
    if (code == ViewDroite || code == ViewGauche) record.drawing[i] = HoledPlate(code);
  }
  return record;
}

std::string FixtureLevelBytes(const std::vector<ObjectRecordType>& objects) {
  std::string bytes(objects.size() * static_cast<size_t>(RecordBytes), '\0');
  for (size_t n = 0; n < objects.size(); ++n) {
    EncodeObjectRecord(objects[n], reinterpret_cast<uint8_t*>(bytes.data()) + n * static_cast<size_t>(RecordBytes));
  }
  return bytes;
}

std::string FixtureLevelBytes(int count) {
  std::vector<ObjectRecordType> objects;
  for (int n = 0; n < count; ++n) objects.push_back(FixtureObject(n));
  return FixtureLevelBytes(objects);
}

void WriteFixtureLevel(const std::string& path, int count) {
  WriteWholeFile(path, FixtureLevelBytes(count));
}

void WriteFixtureLevels(int level1, int level2, int level3, int level4) {
  const int counts[4] = {level1, level2, level3, level4};
  for (int k = 0; k < 4; ++k) WriteFixtureLevel("TAV" + std::to_string(k + 1) + ".NBR", counts[k]);
}

// The visible count is taken to be the first word of a drawing, low byte first: 300 (0x012C) is
// written as 2C 01. Object 1, drawing 3 starts at RecordBytes + 2 * DrawingBytes. A place past the
// end leaves the bytes unchanged.
void SetVisibleCount(std::string& bytes, int object, int drawing, int16_t count) {
  const size_t at = static_cast<size_t>(object) * static_cast<size_t>(RecordBytes) + static_cast<size_t>(drawing - 1) * static_cast<size_t>(DrawingBytes);
  if (at + 1 >= bytes.size()) return;
  const auto word = static_cast<uint16_t>(count);
  bytes[at] = static_cast<char>(word & 0xFF);
  bytes[at + 1] = static_cast<char>(word >> 8);
}
