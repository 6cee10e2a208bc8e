// Feeds any bytes to the level file loader as a level file, then draws every record of it
// in every frame, so that a hostile file can neither crash the check nor, where the check
// would let it through, the drawing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/run_state.h"
#include "objects/level_file.h"
#include "objects/object_frames.h"
#include "objects/view_drawing.h"
#include "platform/files.h"
#include "platform/surface/surface.h"
#include "screen/graphics_startup.h"

namespace {

std::string LevelPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/tav-fuzz-" +
           std::to_string(::getpid()) + ".NBR";
  }();
  return path;
}

bool WriteLevel(const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(LevelPath().c_str(), "wb");
  if (out == nullptr) return false;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && whole;
}

void StartScreen() {
  OpenSurface(640, 480);
  MaxX = 639;
  MaxY = 479;
  GraphDriver = 9;
  SetColourScheme();
}

// Every drawing in every kind of frame, the perspectives both ways, each view code in its
// place and its thumbnail, and codes no view carries.
void DrawEverything() {
  for (int16_t i = 1; i <= 8; ++i) {
    for (int16_t scale : {int16_t{4}, int16_t{6}, int16_t{8}}) {
      MeasureDrawing(i, scale);
      DrawDrawing(i, scale, 74);
    }
  }
  for (int16_t p : {int16_t{1}, int16_t{8}}) {
    Perspective = p;
    RedrawPerspective();
  }
  for (int16_t code = -1; code <= 9; ++code) {
    DrawPlacedView(code, PlaceLeft[2], PlaceTop[2]);
    MarkThumbnailUsed(code);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (StartScreen(), true);
  (void)started;
  if (!WriteLevel(data, size)) return 0;
  std::string problem;
  const bool sound = CheckLevelFileContents(LevelPath(), problem);
  if (!sound && problem.empty()) std::abort();  // a refusal must say why
  // Drawing must hold for any record, the refused ones too: the file may change between
  // its check and the reading of an object.
  for (size_t at = 0; at + RecordBytes <= size; at += RecordBytes) {
    DecodeObjectRecord(data + at, ObjectRecord);
    std::string what;
    if (sound && !CheckObjectRecord(ObjectRecord, what)) std::abort();
    DrawEverything();
  }
  if (sound && size >= static_cast<size_t>(RecordBytes) && RecordFileOpen(LevelFile, LevelPath())) {
    ObjectNumber = 0;
    if (!ShowObject()) std::abort();  // a sound file's objects are read
    RecordFileClose(LevelFile);
  }
  return 0;
}
