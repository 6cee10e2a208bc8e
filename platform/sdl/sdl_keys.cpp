/*
 * Two routes lead from the window's events to PC codes. A key press is looked up in one or two
 * tables by PcKeyFromSdl, which hands the result back to its caller. Text is decoded from UTF-8
 * one code point at a time by DeliverTextInput, turned into code page bytes and put straight into
 * the shared Input buffer.
 */
#include "platform/sdl/sdl_keys.h"

#include <iterator>

#include "platform/cp437.h"
#include "platform/input_state.h"

namespace {

struct KeyRow {
  SDL_Keycode sym;
  PcKeyKind kind;
  uint8_t code;
};

const KeyRow KeyTable[] = {
    {SDLK_RETURN, PcKeyKind::Ordinary, 13},   {SDLK_KP_ENTER, PcKeyKind::Ordinary, 13},
    {SDLK_BACKSPACE, PcKeyKind::Ordinary, 8}, {SDLK_ESCAPE, PcKeyKind::Ordinary, 27},
    {SDLK_TAB, PcKeyKind::Ordinary, 9},       {SDLK_UP, PcKeyKind::Extended, 72},
    {SDLK_LEFT, PcKeyKind::Extended, 75},     {SDLK_RIGHT, PcKeyKind::Extended, 77},
    {SDLK_DOWN, PcKeyKind::Extended, 80},     {SDLK_PAGEUP, PcKeyKind::Extended, 73},
    {SDLK_PAGEDOWN, PcKeyKind::Extended, 81}, {SDLK_HOME, PcKeyKind::Extended, 71},
    {SDLK_END, PcKeyKind::Extended, 79},      {SDLK_INSERT, PcKeyKind::Extended, 82},
    {SDLK_DELETE, PcKeyKind::Extended, 83},
};

// The keypad without Num Lock is the PC's second set of cursor keys; with Num Lock its
// digits arrive as text.
const KeyRow KeypadTable[] = {
    {SDLK_KP_8, PcKeyKind::Extended, 72}, {SDLK_KP_4, PcKeyKind::Extended, 75},
    {SDLK_KP_6, PcKeyKind::Extended, 77}, {SDLK_KP_2, PcKeyKind::Extended, 80},
    {SDLK_KP_9, PcKeyKind::Extended, 73}, {SDLK_KP_3, PcKeyKind::Extended, 81},
    {SDLK_KP_7, PcKeyKind::Extended, 71}, {SDLK_KP_1, PcKeyKind::Extended, 79},
    {SDLK_KP_0, PcKeyKind::Extended, 82}, {SDLK_KP_PERIOD, PcKeyKind::Extended, 83},
};

// The first match wins; a miss gives a key of kind None, which sends PcKeyFromSdl on to the keypad
// table.
PcKey Lookup(const KeyRow* rows, size_t count, SDL_Keycode sym) {
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].sym == sym) return PcKey{rows[i].kind, rows[i].code};
  }
  return PcKey{};
}

bool IsEnter(SDL_Keycode sym) { return sym == SDLK_RETURN || sym == SDLK_KP_ENTER; }

// Decodes one UTF-8 sequence at text; advances text past it. Returns -1 for a malformed
// sequence (one byte is skipped).
long NextCodePoint(const unsigned char*& text) {
  const unsigned lead = *text++;
  if (lead < 0x80) return static_cast<long>(lead);
  const int extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra < 0) return -1;
  // The mask keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, an e
  // acute.
  long cp = static_cast<long>(lead & (0x3Fu >> extra));
  for (int k = 0; k < extra; ++k) {
    // The closing zero fails this test too, so a cut-off sequence never reads past the end. The
    // byte that broke the sequence is not consumed and is decoded afresh.
    if ((*text & 0xC0u) != 0x80u) return -1;
    cp = (cp << 6) | static_cast<long>(*text++ & 0x3Fu);
  }
  return cp;
}

}  // namespace

PcKey PcKeyFromSdl(SDL_Keycode sym, uint16_t modifiers) {
  // Tested before the table, which would answer with a plain 13.
  if (IsEnter(sym) && (modifiers & KMOD_ALT) != 0) return PcKey{PcKeyKind::ToggleFullScreen, 0};
  const PcKey key = Lookup(KeyTable, std::size(KeyTable), sym);
  if (key.kind != PcKeyKind::None || (modifiers & KMOD_NUM) != 0) return key;
  return Lookup(KeypadTable, std::size(KeypadTable), sym);
}

int DeliverTextInput(const char* utf8) {
  int delivered = 0;
  if (utf8 == nullptr) return 0;
  const auto* text = reinterpret_cast<const unsigned char*>(utf8);
  while (*text != 0) {
    const long cp = NextCodePoint(text);
    // The -1 of a malformed sequence is dropped here as well.
    if (cp < 32 || cp == 127) continue;
    const int byte = Cp437FromCodePoint(static_cast<char32_t>(cp));
    if (byte <= 0) continue;
    // Only growth of the buffer counts as delivery, so a byte that did not lengthen it is left out
    // of the result.
    const size_t before = Input.keys.size();
    InputKey(static_cast<uint8_t>(byte));
    if (Input.keys.size() != before) ++delivered;
  }
  return delivered;
}
