/*
 * Stub bodies for the graphics surface: nothing is drawn, no state is kept between calls, and the
 * queries answer zero or null whatever was set before. Callers can run through their drawing code,
 * but a colour, position or pixel they read back does not reflect what they wrote.
 */
#include "platform/graphics.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void InitGraph([[maybe_unused]] int16_t& driver, [[maybe_unused]] int16_t& mode, [[maybe_unused]] const std::string& path) {}
// Zero is grOk, so a caller that tests the result goes on as after a successful start, with driver
// and mode still holding the values it passed in.
int GraphResult() { return {}; }
int GetMaxX() { return {}; }
int GetMaxY() { return {}; }
void RestoreCrtMode() {}
void SetRGBPalette([[maybe_unused]] int colour, [[maybe_unused]] int red, [[maybe_unused]] int green, [[maybe_unused]] int blue) {}
void SetViewPort([[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2, [[maybe_unused]] bool clip) {}
void ClearViewPort() {}
void SetColor([[maybe_unused]] int colour) {}
int GetColor() { return {}; }
int GetPixel([[maybe_unused]] int x, [[maybe_unused]] int y) { return {}; }
void PutPixel([[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] int colour) {}
void SetLineStyle([[maybe_unused]] int style, [[maybe_unused]] unsigned pattern, [[maybe_unused]] int thickness) {}
void Line([[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2) {}
void MoveTo([[maybe_unused]] int x, [[maybe_unused]] int y) {}
void LineTo([[maybe_unused]] int x, [[maybe_unused]] int y) {}
void LineRel([[maybe_unused]] int dx, [[maybe_unused]] int dy) {}
int GetX() { return {}; }
int GetY() { return {}; }
void Rectangle([[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2) {}
void Arc([[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] int startAngle, [[maybe_unused]] int endAngle, [[maybe_unused]] int radius) {}
void SetFillStyle([[maybe_unused]] int pattern, [[maybe_unused]] int colour) {}
void FillPoly([[maybe_unused]] int count, [[maybe_unused]] const PointType* points) {}
void FillEllipse([[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] int xRadius, [[maybe_unused]] int yRadius) {}
uint32_t ImageSize([[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2) { return {}; }
// The block is left unwritten, so its bytes stay as the caller had them.
void GetImage([[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2, [[maybe_unused]] uint8_t* block) {}
void PutImage([[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] const uint8_t* block, [[maybe_unused]] int op) {}
// No memory is taken, so a caller must expect null here before it writes to the block.
uint8_t* AllocImageBlock([[maybe_unused]] uint32_t size) { return nullptr; }
// The pointer is left as it was; one that came from AllocImageBlock is already null.
void FreeImageBlock([[maybe_unused]] uint8_t*& block) {}
// Zero agrees with AllocImageBlock, which hands out no blocks.
int LiveImageBlocks() { return {}; }
