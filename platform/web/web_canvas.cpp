/*
 * Sends the framebuffer to the page's canvas as bands of whole rows. WebCanvasPresent asks
 * ChangedBand which rows differ from Canvas.shown, SendBand turns their palette indices into RGBA
 * words, and KeepShownBand records them for the next comparison. Presenting does nothing until
 * WebCanvasOpen has run.
 */
#include "platform/web/web_canvas.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/surface/shown_frame.h"
#include "platform/surface/surface.h"
#include "platform/web/web_page.h"

namespace {

struct CanvasState {
  bool open = false;
  uint64_t shownGeneration = 0;
  ShownFrame shown;
  std::vector<uint32_t> rgba;  // the band being sent, as the canvas takes it
};

CanvasState Canvas;

// A canvas pixel is R, G, B, A in memory order: on this little-endian machine, one word
// with red in its low byte.
std::array<uint32_t, 16> RgbaFromPalette() {
  std::array<uint32_t, 16> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& rgb = Graph.palette[i];
    // Red 1, green 2 and blue 3 give 0xFF030201, which lies in memory as 01 02 03 FF, fully
    // opaque.
    table[i] = 0xFF000000u | (uint32_t{rgb[2]} << 16) | (uint32_t{rgb[1]} << 8) | uint32_t{rgb[0]};
  }
  return table;
}

void SendBand(int first, int last) {
  const auto table = RgbaFromPalette();
  const size_t w = static_cast<size_t>(Graph.width), from = static_cast<size_t>(first) * w;
  const size_t count = static_cast<size_t>(last - first + 1) * w;
  Canvas.rgba.resize(count);
  // The mask keeps the index within the sixteen table entries, whatever the pixel's upper bits
  // hold.
  for (size_t i = 0; i < count; ++i) Canvas.rgba[i] = table[Graph.pixels[from + i] & 15u];
  PagePutRows(reinterpret_cast<const uint8_t*>(Canvas.rgba.data()), first, last - first + 1, Graph.width);
}

}  // namespace

void WebCanvasOpen() {
  Canvas = CanvasState{};
  PageOpenCanvas(Graph.width, Graph.height);
  // This must precede the first present, which returns at once while the canvas counts as closed.
  Canvas.open = true;
  WebCanvasPresent();
}

void WebCanvasClose() { Canvas = CanvasState{}; }

bool WebCanvasIsOpen() { return Canvas.open; }

void WebCanvasPresent() {
  if (!Canvas.open || Graph.pixels.size() != static_cast<size_t>(Graph.width) * static_cast<size_t>(Graph.height)) return;
  // An unchanged generation spares the row comparison; valid is tested as well because a
  // generation of 0 would match the initial shownGeneration.
  if (Canvas.shown.valid && Graph.generation == Canvas.shownGeneration) return;
  int first = 0, last = -1;
  if (ChangedBand(Canvas.shown, first, last)) {
    SendBand(first, last);
    KeepShownBand(Canvas.shown, first, last);
  }
  Canvas.shown.valid = true;
  Canvas.shownGeneration = Graph.generation;
}
