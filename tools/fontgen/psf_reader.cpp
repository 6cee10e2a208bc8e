/*
 * Loads a console font into memory, checks its 4-byte header, then walks the Unicode table behind
 * the bitmaps and copies each glyph to the bytes it serves. Table entries carry no glyph number,
 * so the walk must consume every entry in order to stay in step with the bitmaps. The bitmap area
 * is checked for size before the walk, the table during it.
 */
#include "psf_reader.h"

#include <zlib.h>

#include <cstdio>

#include "platform/cp437.h"

namespace {

constexpr uint8_t PsfMagic0 = 0x36;
constexpr uint8_t PsfMagic1 = 0x04;
constexpr uint8_t ModeFull512 = 0x01;
constexpr uint8_t ModeHasTable = 0x02;
constexpr uint16_t TableSequenceStart = 0xFFFE;
constexpr uint16_t TableGlyphEnd = 0xFFFF;

// gzread also reads a file that is not compressed, so both forms are accepted.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  uint8_t chunk[4096];
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // The loop ends on 0 at the end of the data but on a negative value after an error.
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

// Low byte first: 34h 12h gives 1234h. The caller makes sure that both bytes exist.
uint16_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Each glyph's entry lists the code points it shows, then optional sequences, then FFFFh.
// Only the plain code points matter for a single-byte code page.
bool MapByUnicodeTable(const std::vector<uint8_t>& bytes, size_t glyphCount, BitmapSource& out) {
  std::array<bool, 256> found{};
  // The table follows the header and 8 bytes per glyph: offset 2052 for 256 glyphs, 4100 for 512.
  size_t at = 4 + glyphCount * 8;
  for (size_t glyph = 0; glyph < glyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > bytes.size()) return false;
      const uint16_t value = Word(bytes, at);
      at += 2;
      if (value == TableGlyphEnd) break;
      // From here to the end mark everything is skipped, code points included.
      if (value == TableSequenceStart) inSequence = true;
      if (inSequence) continue;
      const int byte = Cp437FromCodePoint(value);
      // The first glyph to claim a byte keeps it. Testing against 20h first also keeps a negative
      // result from being used as an index.
      if (byte < 0x20 || found[static_cast<size_t>(byte)]) continue;
      found[static_cast<size_t>(byte)] = true;
      for (size_t row = 0; row < 8; ++row) out.glyphs[static_cast<size_t>(byte)][row] = bytes[4 + glyph * 8 + row];
    }
  }
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (!found[static_cast<size_t>(byte)]) out.missingBytes.push_back(byte);
  }
  return true;
}

}  // namespace

bool ReadPsfFont(const std::string& path, BitmapSource& out) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    std::fprintf(stderr, "tav-fontgen: cannot read %s\n", path.c_str());
    return false;
  }
  // The size test comes first, since the others index the four header bytes.
  if (bytes.size() < 4 || bytes[0] != PsfMagic0 || bytes[1] != PsfMagic1 || bytes[3] != 8 ||
      (bytes[2] & ModeHasTable) == 0) {
    std::fprintf(stderr, "tav-fontgen: %s is not an 8 x 8 console font with a Unicode table\n", path.c_str());
    return false;
  }
  const size_t glyphCount = (bytes[2] & ModeFull512) != 0 ? 512 : 256;
  if (bytes.size() < 4 + glyphCount * 8 || !MapByUnicodeTable(bytes, glyphCount, out)) {
    std::fprintf(stderr, "tav-fontgen: %s is truncated\n", path.c_str());
    return false;
  }
  return true;
}
