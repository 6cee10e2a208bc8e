// Every level file written before chains could lift the pen must draw exactly as it did:
// the four bundled levels of that time (kept gzipped beside this test) and the fixtures
// are shown in every frame, and each screen is compared with the fingerprint it had then.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "fixtures/objects/level_fixture.h"
#include "objects/level_file.h"
#include "objects/object_frames.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/surface/surface.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

const std::string Fixtures = std::string(TAV_SOURCE_DIR) + "/tests/fixtures/objects/";

std::vector<uint8_t> Gunzip(const std::string& path) {
  std::vector<uint8_t> bytes;
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) return bytes;
  uint8_t chunk[4096];
  int got = 0;
  while ((got = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  gzclose(in);
  return bytes;
}

uint64_t ScreenPrint() {
  uint64_t hash = 1469598103934665603ULL;
  for (uint8_t pixel : Graph.pixels) hash = (hash ^ pixel) * 1099511628211ULL;
  return hash;
}

// Object n of the file in every frame: the first perspective and the six thumbnails, the
// six views in their places; then the second perspective and every thumbnail marked used.
std::string DrawnPrints(const std::string& file, int32_t n) {
  StartHeadless("");
  EXPECT_TRUE(RecordFileOpen(LevelFile, file));
  LevelFileOpen = true;
  ObjectNumber = static_cast<int16_t>(n);
  DrawDesktop();
  DrawExerciseScreen();
  RandomSeed(1987 + n);
  EXPECT_TRUE(ShowObject());
  for (int k = 1; k <= 6; ++k) DrawPlacedView(PlaceViewCode[k], PlaceLeft[k], PlaceTop[k]);
  std::ostringstream out;
  out << std::hex << ScreenPrint();
  Perspective = 8;
  RedrawPerspective();
  for (int16_t code = ViewFace; code <= ViewArriere; ++code) MarkThumbnailUsed(code);
  out << ' ' << ScreenPrint();
  RecordFileClose(LevelFile);
  LevelFileOpen = false;
  return out.str();
}

// "name object print print" lines, one per object drawn.
std::map<std::string, std::string> PrintsThen() {
  std::map<std::string, std::string> prints;
  std::ifstream in(Fixtures + "drawn_prints.txt");
  std::string name, object, first, second;
  while (in >> name >> object >> first >> second) prints[name + " " + object] = first + " " + second;
  return prints;
}

void CheckFile(const std::string& name, const std::vector<uint8_t>& bytes, std::map<std::string, std::string>& then) {
  ASSERT_EQ(bytes.size() % 4848, 0U) << name;
  const std::string path = TempFolder() + "/" + name;
  fixture::WriteFile(path, bytes);
  const auto count = static_cast<int32_t>(bytes.size() / 4848);
  for (int32_t n = 0; n < count; ++n) {
    const std::string key = name + " " + std::to_string(n + 1);
    ASSERT_EQ(then.count(key), 1U) << key;
    EXPECT_EQ(DrawnPrints(path, n), then[key]) << key;
    then.erase(key);
  }
}

}  // namespace

TEST(DrawnAsBefore, OldLevelFilesAndFixturesDrawPixelForPixelAsTheyDid) {
  std::map<std::string, std::string> then = PrintsThen();
  ASSERT_EQ(then.size(), 82U);
  for (int level = 1; level <= 4; ++level) {
    const std::string name = "TAV" + std::to_string(level) + ".NBR";
    const std::vector<uint8_t> bytes = Gunzip(Fixtures + "levels/" + name + ".gz");
    ASSERT_EQ(bytes.size(), 20U * 4848) << name;
    CheckFile(name, bytes, then);
  }
  CheckFile("FIXTURES.NBR", fixture::FileBytes({fixture::StepBlock(), fixture::Strokes()}), then);
  EXPECT_TRUE(then.empty());
}
