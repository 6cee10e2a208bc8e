// How hard a sound record is to read: what tav-levels check warns of (parallel lines too
// close to be read apart, views too thin for their thumbnails), that a warning leaves the
// exit code alone, and the figures that measure a level's difficulty.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "objects/level_file.h"
#include "platform/files.h"
#include "support/headless.h"
#include "tools/tav_levels/level_checks.h"
#include "tools/tav_levels/level_figures.h"

namespace {

void Path(std::initializer_list<DrawPoint> points, DrawPoint* out, int16_t& count) {
  count = 0;
  for (DrawPoint p : points) out[++count] = p;
}

// A block 40 wide, 30 high and 20 deep: six plain rectangles that agree in size.
ObjectRecordType Block() {
  ObjectRecordType record{};
  const int16_t sizes[8][2] = {{0, 0}, {0, 0}, {40, 30}, {20, 30}, {20, 30}, {40, 20}, {40, 20}, {40, 30}};
  for (int16_t code = 2; code <= 7; ++code) {
    Drawing& d = record.drawing[code];
    d.viewCode = code;
    const int16_t w = sizes[code][0], h = sizes[code][1];
    Path({{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}, d.visible, d.visibleCount);
  }
  for (int i : {1, 8}) Path({{0, 0}, {50, 0}, {50, 40}, {0, 0}}, record.drawing[i].visible, record.drawing[i].visibleCount);
  return record;
}

// The block's views are twins, which check refuses; warnings are looked for all the same.
std::vector<std::string> WarningsOf(const ObjectRecordType& record) {
  std::vector<std::string> warnings;
  WarnRecordContent(record, warnings);
  return warnings;
}

TEST(TavLevelsWarnings, CloseParallelLinesAndThinViewsAreNamed) {
  struct Case {
    const char* what;
    void (*change)(ObjectRecordType&);
    const char* says;  // nullptr: no warning
  };
  const Case cases[] = {
      {"a plain block", [](ObjectRecordType&) {}, nullptr},
      {"a hidden line one unit under the top",
       [](ObjectRecordType& r) { Path({{0, 29}, {40, 29}}, r.drawing[2].hidden, r.drawing[2].hiddenCount); },
       "vue de Face : traits parallèles à 1 unité l'un de l'autre"},
      {"a visible groove two units wide",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {40, 0}, {40, 30}, {21, 30}, {21, 20}, {19, 20}, {19, 30}, {0, 30}, {0, 0}}, r.drawing[7].visible,
              r.drawing[7].visibleCount);
       },
       "vue d'Arrière : traits parallèles à 2 unités"},
      {"a slanted line close to the slanted edge of a chamfer",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {40, 0}, {40, 20}, {30, 30}, {0, 30}, {0, 0}}, r.drawing[2].visible, r.drawing[2].visibleCount);
         Path({{40, 18}, {28, 30}}, r.drawing[2].hidden, r.drawing[2].hiddenCount);
       },
       "vue de Face : traits parallèles à 1.41 unité"},
      {"a hidden line four units under the top, enough",
       [](ObjectRecordType& r) { Path({{0, 26}, {40, 26}}, r.drawing[2].hidden, r.drawing[2].hiddenCount); }, nullptr},
      {"a step of two units: its two levels meet end to end and never run side by side",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {40, 0}, {40, 30}, {20, 30}, {20, 28}, {0, 28}, {0, 0}}, r.drawing[7].visible,
              r.drawing[7].visibleCount);
       },
       nullptr},
      {"a view of 15 units",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {15, 0}, {15, 30}, {0, 30}, {0, 0}}, r.drawing[3].visible, r.drawing[3].visibleCount);
         Path({{0, 0}, {15, 0}, {15, 30}, {0, 30}, {0, 0}}, r.drawing[4].visible, r.drawing[4].visibleCount);
       },
       "vue de Droite : 15 x 30, moins de 16 points de côté dans sa vignette"},
      // A slope drawn twice from one corner, 2 degrees apart, as a rounding can leave it.
      {"two lines from one corner almost one on the other",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}, {40, 28}, {0, 0}, {40, 26}}, r.drawing[2].visible,
              r.drawing[2].visibleCount);
       },
       "vue de Face : deux traits partent du point (0 ; 0) presque dans la même direction"},
      {"a slope and a line from its foot at 10 degrees: two lines, read apart",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}, {40, 24}, {0, 0}, {40, 16}}, r.drawing[2].visible,
              r.drawing[2].visibleCount);
       },
       nullptr},
      {"a visible line that goes on hidden, a hair off its line",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}, {20, 15}}, r.drawing[2].visible, r.drawing[2].visibleCount);
         Path({{20, 15}, {0, 0}, {39, 30}}, r.drawing[2].hidden, r.drawing[2].hiddenCount);
       },
       nullptr},
      // The pen lifted between the outline and a hole: no line joins them, and the pen-up
      // is no point of the view.
      {"a hole inside the outline, the pen lifted",
       [](ObjectRecordType& r) {
         Path({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}, {PenUp, PenUp}, {16, 12}, {24, 12}, {24, 18}, {16, 18}, {16, 12}},
              r.drawing[2].visible, r.drawing[2].visibleCount);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    ObjectRecordType record = Block();
    c.change(record);
    const std::vector<std::string> warnings = WarningsOf(record);
    std::string all;
    for (const std::string& w : warnings) all += w + "\n";
    if (c.says == nullptr)
      EXPECT_TRUE(warnings.empty()) << c.what << ":\n" << all;
    else
      EXPECT_NE(all.find(c.says), std::string::npos) << c.what << ":\n" << all;
  }
}

int RunCheck(const std::string& folder, const std::string& file) {
  const std::string command = "cd '" + folder + "' && '" + std::string(TAV_BUILD_DIR) + "/tav-levels' check " + file +
                              " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteLevel(const std::string& path, const std::vector<ObjectRecordType>& records) {
  std::string bytes(records.size() * RecordBytes, '\0');
  for (size_t n = 0; n < records.size(); ++n)
    EncodeObjectRecord(records[n], reinterpret_cast<uint8_t*>(bytes.data()) + n * RecordBytes);
  WriteWholeFile(path, bytes);
}

TEST(TavLevelsWarnings, CheckPrintsWarningsButFailsOnlyOnProblems) {
  const std::string folder = TempFolder();
  const std::string model = std::string(TAV_SOURCE_DIR) + "/data/level1/05_butee.stl";
  ASSERT_EQ(std::system(("'" + std::string(TAV_BUILD_DIR) + "/tav-levels' build '" + folder + "/GOOD.NBR' '" + model +
                         "' >/dev/null")
                            .c_str()),
            0);
  const std::string good = ReadWholeFile(folder + "/GOOD.NBR");
  ObjectRecordType close;
  DecodeObjectRecord(reinterpret_cast<const uint8_t*>(good.data()), close);
  // A hidden line one unit under the top edge of the Face view.
  for (int i = 2; i <= 7; ++i)
    if (close.drawing[i].viewCode == ViewFace) {
      Drawing& face = close.drawing[i];
      int16_t top = 0, right = 0;
      for (int j = 1; j <= face.visibleCount; ++j)
        top = std::max(top, face.visible[j].y), right = std::max(right, face.visible[j].x);
      Path({{0, static_cast<int16_t>(top - 1)}, {right, static_cast<int16_t>(top - 1)}}, face.hidden, face.hiddenCount);
    }
  WriteLevel(folder + "/WARN.NBR", {close, close});
  EXPECT_EQ(RunCheck(folder, "WARN.NBR"), 0);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("WARN.NBR : attention, objet 2, vue de Face : traits parallèles"),
            std::string::npos)
      << ReadWholeFile(folder + "/err.txt");
  EXPECT_NE(ReadWholeFile(folder + "/out.txt").find("2 objets, aucun problème, 2 avertissements"), std::string::npos)
      << ReadWholeFile(folder + "/out.txt");
  // A problem beside the warning still fails the check.
  ObjectRecordType broken = close;
  for (int i = 2; i <= 7; ++i)
    if (broken.drawing[i].viewCode == ViewDroite) broken.drawing[i].viewCode = ViewFace;
  WriteLevel(folder + "/BAD.NBR", {broken});
  EXPECT_EQ(RunCheck(folder, "BAD.NBR"), 1);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("la vue de Droite manque"), std::string::npos)
      << ReadWholeFile(folder + "/err.txt");
}

TEST(TavLevelsFigures, CountLinesHiddenLinesAndCurvesOnce) {
  ObjectRecordType block = Block();
  ObjectFigures plain = MeasureRecord(block);
  EXPECT_EQ(plain.visible, 24);  // four sides in each of six views
  EXPECT_EQ(plain.hidden, 0);
  EXPECT_EQ(plain.slanted, 0);
  // The Face view's top right corner rounded by six short facets snapped to whole units,
  // some of them level or upright; the left top corner chamfered by one long slanted line;
  // a hidden level line across.
  Drawing& face = block.drawing[2];
  Path({{0, 0}, {40, 0}, {40, 20}, {40, 23}, {39, 26}, {37, 28}, {35, 29}, {33, 30}, {30, 30}, {8, 30}, {0, 22}, {0, 0}},
       face.visible, face.visibleCount);
  Path({{0, 10}, {40, 10}}, face.hidden, face.hiddenCount);
  const ObjectFigures f = MeasureRecord(block);
  // bottom, right, the curve, top, chamfer, left
  EXPECT_EQ(f.visible, plain.visible - 4 + 6);
  EXPECT_EQ(f.hidden, 1);
  EXPECT_EQ(f.slanted, 2);
  const std::string text = DescribeFigures("TAV9.NBR", {Block(), block});
  EXPECT_NE(text.find("TAV9.NBR, objet 2 : 26 traits visibles, 1 caché, 2 obliques ou courbes\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("TAV9.NBR : 2 objets, par objet 25,0 traits visibles, 0,5 caché, 1,0 oblique ou courbe\n"),
            std::string::npos)
      << text;
  // A damaged record's counts run past its points: it is named, not read.
  ObjectRecordType damaged = block;
  damaged.drawing[4].visibleCount = 30000;
  EXPECT_EQ(MeasureRecord(damaged).visible, 0);
  const std::string withDamaged = DescribeFigures("TAV9.NBR", {damaged, block});
  EXPECT_NE(withDamaged.find("TAV9.NBR, objet 1 : illisible, laissé de côté\n"), std::string::npos) << withDamaged;
  EXPECT_NE(withDamaged.find("TAV9.NBR : 1 objet, par objet 26,0 traits visibles"), std::string::npos) << withDamaged;
}

}  // namespace
