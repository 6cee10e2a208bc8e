/*
 * Narrows a redraw to one band of rows by comparing the framebuffer with a copy of what was last
 * shown, which KeepShownBand then brings up to date.
 */
#include "platform/surface/shown_frame.h"

#include <cstring>

namespace {

bool RowChanged(const ShownFrame& shown, int y) {
  const size_t w = static_cast<size_t>(Graph.width), at = static_cast<size_t>(y) * w;
  return std::memcmp(Graph.pixels.data() + at, shown.pixels.data() + at, w) != 0;
}

}  // namespace

bool ChangedBand(const ShownFrame& shown, int& first, int& last) {
  first = 0;
  last = Graph.height - 1;
  if (!shown.valid || shown.palette != Graph.palette || shown.pixels.size() != Graph.pixels.size()) {
    return last >= first;
  }
  while (first <= last && !RowChanged(shown, first)) ++first;
  while (last >= first && !RowChanged(shown, last)) --last;
  // With only rows 3 and 7 changed the band is 3..7, unchanged rows between included.
  return first <= last;
}

void KeepShownBand(ShownFrame& shown, int first, int last) {
  // A size mismatch copies the whole framebuffer, whatever the band.
  if (shown.pixels.size() != Graph.pixels.size()) shown.pixels = Graph.pixels;
  const size_t w = static_cast<size_t>(Graph.width), from = static_cast<size_t>(first) * w;
  if (last >= first) std::memcpy(shown.pixels.data() + from, Graph.pixels.data() + from, static_cast<size_t>(last - first + 1) * w);
  shown.palette = Graph.palette;
  shown.valid = true;
}
