/*
 * Prepares the shared Graph surface and ObjectRecord for drawing tests; a drawing reaches
 * ObjectRecord only after a whole record has been encoded to bytes and decoded again.
 */
#include "support/drawing_screen.h"

#include <algorithm>

#include "app/run_state.h"
#include "objects/level_file.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"

void BlankDrawingScreen(int x1, int y1, int x2, int y2, bool clip, int ink) {
  ResetRunState();
  OpenSurface(640, 480);
  std::fill(Graph.pixels.begin(), Graph.pixels.end(), uint8_t{15});
  SetViewPort(x1, y1, x2, y2, clip);
  SetColor(ink);
}

void SetDrawing(int16_t index, const fixture::Drawing& d) {
  fixture::Object o;
  // Drawings count from 0 in the fixture, from 1 in the record.
  o[index - 1] = d;
  ObjectRecordType record;
  DecodeObjectRecord(fixture::RecordBytes(o).data(), record);
  ObjectRecord.drawing[index] = record.drawing[index];
}
