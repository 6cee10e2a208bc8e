/*
 * Checks when two drawings count as the same picture, whatever order or direction their lines were
 * stored in. Fixture drawings are encoded to record bytes and decoded again, so SameAsDrawn
 * receives them in the form the level file gives. A plate with a hole is the reference; one table
 * rewrites it without changing the picture, the other changes one detail at a time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/objects/level_fixture.h"
#include "objects/drawing_likeness.h"
#include "objects/level_file.h"

namespace {

// A point with both coordinates at PenUp ends one chain, so a single list can hold several
// separate outlines.
constexpr fixture::Point Up{PenUp, PenUp};

Drawing Decoded(const fixture::Drawing& d) {
  fixture::Object o;
  // Fixture drawings count from 0 and record drawings from 1, so slot 1 here comes back as drawing
  // 2.
  o[1] = d;
  ObjectRecordType record;
  DecodeObjectRecord(fixture::RecordBytes(o).data(), record);
  return record.drawing[2];
}

// A plate 40 by 20 with a square hole, its hidden edges across.
const std::vector<fixture::Point> Plate{{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}, Up,
                                        {15, 5}, {25, 5}, {25, 15}, {15, 15}, {15, 5}};
// The lines stand at x 15 and 25, in line with the sides of the hole, and run the full height of
// the plate.
const std::vector<fixture::Point> PlateHidden{{15, 0}, {15, 20}, Up, {25, 0}, {25, 20}};

}  // namespace

// Position does not count as long as visible and hidden lines move together: the second case
// shifts both by (100, -50). Nor does overlap: the top side is drawn in two halves and then once
// more whole, and a hidden line runs back over itself from 20 to 5.
TEST(DrawingLikeness, TheSameLinesHoweverTheChainsRunAreTheSameDrawing) {
  const struct Case {
    const char* what;
    std::vector<fixture::Point> visible, hidden;
  } cases[] = {
      {"the very same", Plate, PlateHidden},
      {"elsewhere on the sheet",
       {{100, -50}, {140, -50}, {140, -30}, {100, -30}, {100, -50}, Up, {115, -45}, {125, -45}, {125, -35},
        {115, -35}, {115, -45}},
       {{115, -50}, {115, -30}, Up, {125, -50}, {125, -30}}},
      {"each chain run backwards, hole first",
       {{15, 5}, {15, 15}, {25, 15}, {25, 5}, {15, 5}, Up, {0, 0}, {0, 20}, {40, 20}, {40, 0}, {0, 0}},
       {{25, 20}, {25, 0}, Up, {15, 20}, {15, 0}}},
      {"a side cut in two, a line drawn twice, extra pen-ups",
       {Up, {0, 0}, {20, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}, {40, 0}, Up, Up, {15, 5}, {25, 5}, {25, 15},
        {15, 15}, {15, 5}, Up},
       {{15, 0}, {15, 10}, {15, 20}, Up, {25, 0}, {25, 20}, {25, 5}}},
  };
  // The reference has view code 3 and the others 4, so the code must not take part in the
  // comparison.
  const Drawing plate = Decoded(fixture::Path(3, Plate, PlateHidden));
  for (const Case& c : cases) {
    EXPECT_TRUE(SameAsDrawn(plate, Decoded(fixture::Path(4, c.visible, c.hidden)))) << c.what;
    // Asked the other way round as well, since the answer must not depend on which drawing comes
    // first.
    EXPECT_TRUE(SameAsDrawn(Decoded(fixture::Path(4, c.visible, c.hidden)), plate)) << c.what;
  }
}

TEST(DrawingLikeness, AnyLineThatDiffersMakesAnotherDrawing) {
  const struct Case {
    const char* what;
    std::vector<fixture::Point> visible, hidden;
  } cases[] = {
      {"the hole one unit aside",
       {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}, Up, {16, 5}, {26, 5}, {26, 15}, {16, 15}, {16, 5}}, PlateHidden},
      {"the pen not lifted: a line into the hole",
       {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}, {15, 5}, {25, 5}, {25, 15}, {15, 15}, {15, 5}}, PlateHidden},
      {"no hole", {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}, PlateHidden},
      {"a hidden line seen", Plate, {{15, 0}, {15, 20}}},
      {"no hidden lines", Plate, {}},
      {"the hidden lines one unit up", Plate, {{15, 1}, {15, 21}, Up, {25, 1}, {25, 21}}},
      {"a lone point that widens the extent", [] {
         // No line reaches this point, yet it counts: it stretches the width from 40 to 44.
         std::vector<fixture::Point> v = Plate;
         v.insert(v.end(), {Up, {44, 0}});
         return v;
       }(), PlateHidden},
      {"a dot of its own", [] {
         // Two equal points make a line of no length. It lies inside the plate, so the extent
         // stays the same and the dot alone must tell the drawings apart.
         std::vector<fixture::Point> v = Plate;
         v.insert(v.end(), {Up, {30, 10}, {30, 10}});
         return v;
       }(), PlateHidden},
  };
  const Drawing plate = Decoded(fixture::Path(3, Plate, PlateHidden));
  for (const Case& c : cases) EXPECT_FALSE(SameAsDrawn(plate, Decoded(fixture::Path(4, c.visible, c.hidden)))) << c.what;
}

TEST(DrawingLikeness, AMirrorImageIsAnotherDrawing) {
  const Drawing step = Decoded(fixture::Path(3, {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}}));
  // Each x becomes 30 - x, so the corner (10, 20) moves to (20, 20). Both shapes measure 30 by 20,
  // and their extents alone cannot separate them.
  const Drawing mirrored =
      Decoded(fixture::Path(4, {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {0, 10}, {0, 0}}));
  EXPECT_FALSE(SameAsDrawn(step, mirrored));
  // Pen-ups without points draw nothing, so they equal an empty chain.
  EXPECT_TRUE(SameAsDrawn(Decoded(fixture::Path(2, {})), Decoded(fixture::Path(5, {Up, Up}))))
      << "two drawings of nothing";
}
