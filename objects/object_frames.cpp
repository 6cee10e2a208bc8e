#include "objects/object_frames.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
bool ShowObject() { return {}; }
void RedrawPerspective() {}
void DrawPlacedView([[maybe_unused]] int16_t viewCode, [[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) {}
void MarkThumbnailUsed([[maybe_unused]] int16_t viewCode) {}
