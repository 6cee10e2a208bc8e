// What a teacher meets building levels from real CAD models: the orientation of the
// model, a level kept of the sound models, the sheet that shows the refused ones, the
// count of objects against the original program's 20.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "objects/level_file.h"
#include "platform/surface/surface.h"
#include "support/headless.h"
#include "support/png_file.h"
#include "tests/tools_tav_levels_models.h"
#include "tests/tools_tav_levels_tool.h"
#include "tools/tav_levels/level_checks.h"
#include "tools/tav_levels/visibility.h"

namespace {

const std::string Fixtures = std::string(TAV_SOURCE_DIR) + "/tests/fixtures/models/";

std::vector<ObjectRecordType> Records(const std::string& bytes) {
  std::vector<ObjectRecordType> records(bytes.size() / 4848);
  for (size_t n = 0; n < records.size(); ++n)
    DecodeObjectRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + n * 4848, records[n]);
  return records;
}

// The lines each drawing shows, whatever order its chain draws them in.
using Lines = std::vector<std::tuple<long, long, long, long, bool>>;
Lines LinesOf(const Drawing& d) {
  ViewLines lines;
  MergeLines(ChainSegments(d.visible, d.visibleCount), ChainSegments(d.hidden, d.hiddenCount), lines);
  Lines out;
  for (bool visible : {true, false})
    for (const Segment2& s : visible ? lines.visible : lines.hidden) {
      auto a = std::pair{std::lround(s.a.x), std::lround(s.a.y)}, b = std::pair{std::lround(s.b.x), std::lround(s.b.y)};
      if (b < a) std::swap(a, b);
      out.push_back({a.first, a.second, b.first, b.second, visible});
    }
  std::sort(out.begin(), out.end());
  return out;
}

std::string Err(const std::string& folder) { return ReadWholeFile(folder + "/err.txt"); }
std::string Out(const std::string& folder) { return ReadWholeFile(folder + "/out.txt"); }

TEST(TavLevelsBuild, AModelWithItsTopAlongYIsTurnedByFaceAndDessus) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build Z.NBR '" + Fixtures + "equerre_z_haut.stl'"), 0) << Err(folder);
  // Exported with its top along -Y and its front seen from -Z.
  ASSERT_EQ(RunTool(folder, "build --face -z --dessus -y Y.NBR '" + Fixtures + "equerre_y_haut.stl'"), 0) << Err(folder);
  ASSERT_EQ(RunTool(folder, "build PLAIN.NBR '" + Fixtures + "equerre_y_haut.stl'"), 0) << Err(folder);
  const auto z = Records(ReadWholeFile(folder + "/Z.NBR")), y = Records(ReadWholeFile(folder + "/Y.NBR")),
             plain = Records(ReadWholeFile(folder + "/PLAIN.NBR"));
  ASSERT_EQ(z.size(), 1u);
  ASSERT_EQ(y.size(), 1u);
  for (int d = 1; d <= 8; ++d) EXPECT_EQ(LinesOf(y[0].drawing[d]), LinesOf(z[0].drawing[d])) << "drawing " << d;
  EXPECT_NE(LinesOf(plain[0].drawing[2]), LinesOf(z[0].drawing[2])) << "unturned, its front is another view";
  // Options apply to the models after them.
  ASSERT_EQ(RunTool(folder, "build BOTH.NBR '" + Fixtures + "equerre_z_haut.stl' --face -z --dessus -y '" + Fixtures +
                                "equerre_y_haut.stl'"),
            0)
      << Err(folder);
  const auto both = Records(ReadWholeFile(folder + "/BOTH.NBR"));
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(LinesOf(both[1].drawing[5]), LinesOf(both[0].drawing[5]));
}

TEST(TavLevelsBuild, OrientationsThatNameNoViewAreRefused) {
  const std::string folder = TempFolder();
  const std::string model = " '" + Fixtures + "equerre_z_haut.stl'";
  struct Case { std::string arguments; int code; const char* says; };
  const Case cases[] = {
      {"build --face +w OUT.NBR" + model, 2, "--face +w : direction inconnue (+w) : +x, -x, +y, -y, +z ou -z"},
      {"build --dessus OUT.NBR" + model, 2, ""},  // the level taken for the direction, none left
      {"build OUT.NBR" + model + " --face", 2, "--face : valeur manquante"},
      {"build --tourner OUT.NBR" + model, 2, "--tourner : option inconnue"},
      {"build --face +z OUT.NBR" + model, 1, "la face (+z) et le dessus (+z) doivent être à angle droit"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTool(folder, c.arguments), c.code) << c.arguments << "\n" << Err(folder);
    EXPECT_NE(Err(folder).find(c.says), std::string::npos) << c.arguments << "\n" << Err(folder);
    EXPECT_FALSE(std::filesystem::exists(folder + "/OUT.NBR")) << c.arguments;
  }
}

// A top of 8 x 8 pockets: 64 rims the pen must lift between, far more than 100 points.
std::vector<StlTriangle> Pocketed() {
  return models::Voxels(17, 17, 3, 4, [](int i, int j, int k) { return !(k == 2 && i % 2 == 1 && j % 2 == 1); });
}

TEST(TavLevelsBuild, KeepWritesTheSoundModelsAndNamesTheRefused) {
  const std::string folder = TempFolder();
  std::vector<StlTriangle> open = models::SteppedBar();
  open.pop_back();
  WriteWholeFile(folder + "/open.stl", models::AsciiStl(open));
  WriteWholeFile(folder + "/pockets.stl", models::BinaryStl(Pocketed()));
  const std::string good = "'" + Fixtures + "palier.stl'";
  // Without --garder a level is all of its models or nothing.
  EXPECT_EQ(RunTool(folder, "build OUT.NBR " + good + " open.stl pockets.stl"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder + "/OUT.NBR"));
  // Every problem of a model, each with its view.
  const std::string err = Err(folder);
  EXPECT_NE(err.find("open.stl : le modèle n'est pas fermé : une face manque près du coin ("), std::string::npos) << err;
  for (const char* view : {"vue de Dessus", "vue de Dessous", "perspective"})
    EXPECT_NE(err.find(std::string("pockets.stl : ") + view + " : "), std::string::npos) << view << "\n" << err;
  ASSERT_EQ(RunTool(folder, "build --garder OUT.NBR open.stl " + good + " pockets.stl " + good), 1) << Err(folder);
  EXPECT_EQ(Out(folder), "OUT.NBR : 2 objets, 2 modèles refusés\n");
  EXPECT_EQ(ReadWholeFile(folder + "/OUT.NBR").size(), 2u * 4848u);
  EXPECT_EQ(RunTool(folder, "check OUT.NBR"), 0) << Err(folder);
  EXPECT_EQ(RunTool(folder, "build --garder NONE.NBR open.stl pockets.stl"), 1);
  EXPECT_NE(Err(folder).find("NONE.NBR : non écrit, aucun modèle accepté"), std::string::npos) << Err(folder);
  EXPECT_FALSE(std::filesystem::exists(folder + "/NONE.NBR"));
}

// The palette index of each pixel of a sheet.
std::vector<int> SheetPixels(const std::string& path, int& width) {
  const RgbImage image = ReadRgbPng(path);
  if (image.rgb.empty()) return {};
  const std::vector<uint8_t>& rgb = image.rgb;
  width = image.width;
  // The surface's own colours, as a sheet is drawn in them.
  OpenSurface(1, 1);
  const auto palette = Graph.palette;
  CloseSurface();
  std::vector<int> pixels(rgb.size() / 3, -1);
  for (size_t i = 0; i < pixels.size(); ++i)
    for (int c = 0; c < 16; ++c)
      if (std::memcmp(palette[static_cast<size_t>(c)].data(), &rgb[3 * i], 3) == 0) pixels[i] = c;
  return pixels;
}

// Rows of 194 pixels under a header of 28; red is colour 4.
int RedIn(const std::vector<int>& pixels, int width, int row, int fromX, int toX) {
  int red = 0;
  for (int y = 28 + row * 194; y < 28 + (row + 1) * 194; ++y)
    for (int x = fromX; x < toX; ++x) red += pixels[static_cast<size_t>(y) * width + x] == 4;
  return red;
}

TEST(TavLevelsBuild, TheSheetOfABuildShowsARefusedModelAndItsFaultyDrawingsInRed) {
  const std::string folder = TempFolder();
  WriteWholeFile(folder + "/pockets.stl", models::BinaryStl(Pocketed()));
  EXPECT_EQ(RunTool(folder, "build --planche SHEET.png --garder OUT.NBR '" + Fixtures + "palier.stl' pockets.stl"), 1);
  int width = 0;
  const std::vector<int> pixels = SheetPixels(folder + "/SHEET.png", width);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * (28 + 2 * 194)) << "a row for each model, the refused too";
  EXPECT_EQ(RedIn(pixels, width, 0, 0, width), 0) << "the sound model";
  EXPECT_GT(RedIn(pixels, width, 1, 0, 70), 0) << "\"Refusé\" in red";
  // Frames: the perspective from 80, the turned one from 258, then Face ... Arrière by 120
  // from 436; the top view's (at 796) is at fault, the front view's (at 436) is not.
  EXPECT_GT(RedIn(pixels, width, 1, 796, 796 + 112), 0) << "Dessus";
  EXPECT_EQ(RedIn(pixels, width, 1, 436, 436 + 112), 0) << "Face";
  // Its drawings are there, in black, for the teacher to see what to change.
  int ink = 0;
  for (int y = 28 + 194; y < 28 + 2 * 194; ++y)
    for (int x = 796; x < 796 + 110; ++x) ink += pixels[static_cast<size_t>(y) * width + x] == 0;
  EXPECT_GT(ink, 200);
}

// A thin plate's side views in the sheet's top row: the place frame's viewport would start
// above the sheet, which the graphics refuse, and the view was drawn at the sheet's corner.
TEST(TavLevelsBuild, ThinViewsOfTheTopRowAreDrawnInTheirFrames) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build PLATE.NBR '" + Fixtures + "plaque_trou.stl'"), 0) << Err(folder);
  ASSERT_EQ(RunTool(folder, "sheet PLATE.NBR plate.png"), 0) << Err(folder);
  int width = 0;
  const std::vector<int> pixels = SheetPixels(folder + "/plate.png", width);
  ASSERT_FALSE(pixels.empty());
  const auto inkIn = [&](int fromX, int toX, int fromY, int toY) {
    int ink = 0;
    for (int y = fromY; y < toY; ++y)
      for (int x = fromX; x < toX; ++x) ink += pixels[static_cast<size_t>(y) * width + x] == 0;
    return ink;
  };
  EXPECT_EQ(inkIn(0, 78, 28 + 16, 28 + 194), 0) << "nothing left of the frames";
  for (int frame = 0; frame < 6; ++frame)
    EXPECT_GT(inkIn(436 + 120 * frame + 2, 436 + 120 * frame + 108, 28 + 16, 28 + 14 + 104), 100) << "view " << frame;
}

// The original program held 20 objects a level: a level of 20 is told nothing, of 21 a
// warning, by build and by check.
TEST(TavLevelsBuild, TwentyObjectsAreWithinTheOriginalCountAndTwentyOneBeyond) {
  const std::string folder = TempFolder();
  std::string models;
  for (const auto& entry : std::filesystem::directory_iterator(Models))
    if (entry.path().extension() == ".stl") models += " '" + entry.path().string() + "'";
  ASSERT_EQ(RunTool(folder, "build TWENTY.NBR" + models), 0) << Err(folder);
  ASSERT_EQ(ReadWholeFile(folder + "/TWENTY.NBR").size(), 20u * 4848u);
  EXPECT_EQ(Err(folder).find("attention"), std::string::npos) << Err(folder);
  ASSERT_EQ(RunTool(folder, "check TWENTY.NBR"), 0) << Err(folder);
  EXPECT_EQ(Out(folder).find("plus de 20"), std::string::npos) << Out(folder);
  ASSERT_EQ(RunTool(folder, "build MORE.NBR" + models + " '" + Models + "02_equerre.stl'"), 0) << Err(folder);
  EXPECT_NE(Err(folder).find("MORE.NBR : attention, 21 objets (le programme d'origine en prévoyait 20 au plus)"),
            std::string::npos)
      << Err(folder);
  ASSERT_EQ(RunTool(folder, "check MORE.NBR"), 0) << Err(folder);
  EXPECT_NE(Out(folder).find("MORE.NBR : attention, plus de 20 objets"), std::string::npos) << Out(folder);
}

// A level with a hole, read back by check and figures: the pen-up draws nothing and
// counts in no measure.
TEST(TavLevelsBuild, CheckAndFiguresReadPenUps) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build HOLE.NBR '" + Fixtures + "plaque_trou.stl'"), 0) << Err(folder);
  const auto records = Records(ReadWholeFile(folder + "/HOLE.NBR"));
  ASSERT_EQ(records.size(), 1u);
  const Drawing& top = records[0].drawing[5];
  const auto penUps = std::count_if(top.visible + 1, top.visible + 1 + top.visibleCount, IsPenUp);
  EXPECT_EQ(penUps, 1);
  ASSERT_EQ(RunTool(folder, "check HOLE.NBR"), 0) << Err(folder);
  EXPECT_EQ(Err(folder).find("hors"), std::string::npos) << Err(folder);
  ASSERT_EQ(RunTool(folder, "figures HOLE.NBR"), 0) << Err(folder);
  // The plate's outline (4 lines) and the hole's polygon, nothing more, in Dessus: no
  // line from the outline to the hole's first point.
  for (const auto& line : LinesOf(top)) {
    const auto [x1, y1, x2, y2, visible] = line;
    const bool onOutline = x1 == x2 || y1 == y2;
    const bool inside = std::min(x1, x2) > 5 && std::max(x1, x2) < 56;
    EXPECT_TRUE(onOutline || inside) << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

// Two holes exported in 400 facets each are more than a view can hold: built as polygons
// of a few points, whose points keep to the circle.
TEST(TavLevelsBuild, FinelyFacetedHolesBecomePolygonsOfAFewPoints) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build FINE.NBR '" + Fixtures + "plaque_deux_trous_fin.stl'"), 0) << Err(folder);
  const auto records = Records(ReadWholeFile(folder + "/FINE.NBR"));
  ASSERT_EQ(records.size(), 1u);
  const Drawing& top = records[0].drawing[5];
  // The outline, then each hole after a pen-up.
  std::vector<std::vector<DrawPoint>> runs(1);
  for (int j = 1; j <= top.visibleCount; ++j)
    if (IsPenUp(top.visible[j])) runs.emplace_back();
    else runs.back().push_back(top.visible[j]);
  ASSERT_EQ(runs.size(), 3u);
  for (size_t r = 1; r < runs.size(); ++r) {
    const std::vector<DrawPoint>& ring = runs[r];
    EXPECT_GE(ring.size(), 8u) << "a polygon, not a square";
    EXPECT_LE(ring.size(), 20u) << "a few points, not the model's facets";
    // Its extreme points are kept, so its box gives the centre within half a unit.
    int minX = 9999, maxX = -9999, minY = 9999, maxY = -9999;
    for (const DrawPoint& p : ring)
      minX = std::min<int>(minX, p.x), maxX = std::max<int>(maxX, p.x), minY = std::min<int>(minY, p.y),
      maxY = std::max<int>(maxY, p.y);
    const double cx = (minX + maxX) / 2.0, cy = (minY + maxY) / 2.0;
    double low = 1e9, high = 0;
    for (const DrawPoint& p : ring) {
      const double radius = std::hypot(p.x - cx, p.y - cy);
      low = std::min(low, radius), high = std::max(high, radius);
    }
    // Each point a snapped one of the curve, within half a diagonal of it, the centre
    // within half a unit: against 3 units and more for a polygon cut too coarse.
    EXPECT_LT(high - low, 2.5) << "its points keep to the circle";
  }
}

}  // namespace
