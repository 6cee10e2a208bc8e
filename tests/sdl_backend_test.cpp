/*
 * Tests the parts of the SDL backend that turn one value into another: keys and text into PC
 * codes, palette indices into scaled display pixels, area sizes into a scale and margins, a
 * frequency into samples. Most tests pass plain values and compare the results with expected ones.
 * Text input is different: DeliverTextInput puts its keys into the global Input, so those tests
 * call InputReset before they deliver text.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/input_state.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_convert.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface/surface.h"

namespace {

TEST(SdlKeys, NavigationAndEditingKeysGivePcCodes) {
  // The keypad depends on Num Lock: keypad 8 is the up arrow, 72, without KMOD_NUM and gives no
  // key with it. Enter with either Alt key switches full screen instead of giving 13.
  const struct {
    SDL_Keycode sym;
    uint16_t mod;
    PcKeyKind kind;
    uint8_t code;
  } cases[] = {
      {SDLK_RETURN, 0, PcKeyKind::Ordinary, 13},   {SDLK_KP_ENTER, 0, PcKeyKind::Ordinary, 13},
      {SDLK_BACKSPACE, 0, PcKeyKind::Ordinary, 8}, {SDLK_ESCAPE, 0, PcKeyKind::Ordinary, 27},
      {SDLK_TAB, 0, PcKeyKind::Ordinary, 9},       {SDLK_UP, 0, PcKeyKind::Extended, 72},
      {SDLK_LEFT, 0, PcKeyKind::Extended, 75},     {SDLK_RIGHT, 0, PcKeyKind::Extended, 77},
      {SDLK_DOWN, 0, PcKeyKind::Extended, 80},     {SDLK_PAGEUP, 0, PcKeyKind::Extended, 73},
      {SDLK_PAGEDOWN, 0, PcKeyKind::Extended, 81}, {SDLK_HOME, 0, PcKeyKind::Extended, 71},
      {SDLK_END, 0, PcKeyKind::Extended, 79},      {SDLK_INSERT, 0, PcKeyKind::Extended, 82},
      {SDLK_DELETE, 0, PcKeyKind::Extended, 83},   {SDLK_UP, KMOD_SHIFT, PcKeyKind::Extended, 72},
      {SDLK_KP_8, 0, PcKeyKind::Extended, 72},     {SDLK_KP_3, 0, PcKeyKind::Extended, 81},
      {SDLK_KP_0, 0, PcKeyKind::Extended, 82},     {SDLK_KP_8, KMOD_NUM, PcKeyKind::None, 0},
      {SDLK_RETURN, KMOD_LALT, PcKeyKind::ToggleFullScreen, 0},
      {SDLK_KP_ENTER, KMOD_RALT, PcKeyKind::ToggleFullScreen, 0},
      // Printable keys come as text, so that the keyboard layout decides what they are.
      {SDLK_a, 0, PcKeyKind::None, 0},             {SDLK_SPACE, 0, PcKeyKind::None, 0},
      {SDLK_1, 0, PcKeyKind::None, 0},             {SDLK_F1, 0, PcKeyKind::None, 0},
  };
  for (const auto& c : cases) {
    const PcKey key = PcKeyFromSdl(c.sym, c.mod);
    EXPECT_EQ(key.kind, c.kind) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    EXPECT_EQ(key.code, c.code) << SDL_GetKeyName(c.sym);
  }
}

std::vector<uint8_t> Buffered() {
  return std::vector<uint8_t>(Input.keys.begin(), Input.keys.end());
}

TEST(SdlKeys, TextBecomesCodePage437) {
  // A key is one byte in code page 437, so the count returned can differ from the UTF-8 length:
  // the four bytes of the third case give three keys. An invalid byte is skipped and what follows
  // is still read, as the x after FF.
  const struct {
    const char* utf8;
    std::vector<uint8_t> keys;
  } cases[] = {
      {"a", {'a'}},
      {" ", {32}},
      {"Zo\xC3\xA9", {'Z', 'o', 0x82}},               // é
      {"\xC3\xA0\xC3\xA8\xC3\xAA\xC3\xA7", {0x85, 0x8A, 0x88, 0x87}},  // à è ê ç
      {"\xE2\x82\xAC", {}},                            // the euro sign has no byte
      {"\t\r\x7F", {}},                                // control characters come as keys
      {"\xC3", {}},                                    // a cut sequence
      {"\xFFx", {'x'}},
  };
  for (const auto& c : cases) {
    InputReset();
    EXPECT_EQ(DeliverTextInput(c.utf8), static_cast<int>(c.keys.size())) << c.utf8;
    EXPECT_EQ(Buffered(), c.keys) << c.utf8;
  }
}

TEST(SdlKeys, HammeredTextNeverOverflowsTheBuffer) {
  InputReset();
  // 800 characters are offered and 32 stay, the length of four calls. Once the buffer is full a
  // further key is refused and the call returns 0.
  for (int i = 0; i < 100; ++i) DeliverTextInput("abcdefgh");
  EXPECT_EQ(Input.keys.size(), 32u);
  EXPECT_EQ(DeliverTextInput("z"), 0);
}

TEST(SdlConvert, EachIndexBecomesAScaleSquareOfItsWordRowPaddingLeftAlone) {
  Palette16 palette = StandardPalette;
  palette[3] = {0, 116, 112};
  const PixelTable table = ArgbFromPalette(palette);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[3], 0xFF007470u);
  EXPECT_EQ(table[15], 0xFFFFFFFFu);
  const uint8_t frame[] = {0, 3, 15, 19, 1, 2};  // 2 rows of 3; 19 is taken modulo 16
  // Rows 1..1 only, at factor 2, at (1, 1) of an 8-word-wide target.
  std::vector<uint32_t> out(8 * 5, 0xDEADBEEF);
  // The target has 32 bytes to a row and 4 to a pixel. Frame row 1 lands on rows 1 + 1 * 2 = 3 and
  // 4, columns 1 to 6, and its index 19 is drawn as 3. The filler value shows that everything
  // around is left alone.
  ScaleRows(frame, 3, 1, 1, table, ScaledTarget{reinterpret_cast<uint8_t*>(out.data()), 32, 4, 1, 1, 2});
  const std::vector<uint32_t> row = {0xDEADBEEF, table[3], table[3], table[1], table[1], table[2], table[2], 0xDEADBEEF};
  for (int y = 0; y < 5; ++y) {
    const std::vector<uint32_t> got(out.begin() + y * 8, out.begin() + y * 8 + 8);
    if (y == 3 || y == 4) {
      EXPECT_EQ(got, row) << "row " << y;
    } else {
      EXPECT_EQ(got, std::vector<uint32_t>(8, 0xDEADBEEF)) << "row " << y << " is not the band's";
    }
  }
}

TEST(SdlConvert, NarrowPixelsTakeTheLowBytesOfTheWord) {
  PixelTable table{};
  table[1] = 0x00ABCDEFu;
  const uint8_t frame[] = {1, 0};
  for (int bytes = 1; bytes <= 3; ++bytes) {
    std::vector<uint8_t> out(16, 0x55);
    // Two pixels at factor 2 make four on the target, so 4 * bytes bytes are written, at most 12
    // of the 16; the next one must still hold 0x55.
    ScaleRow(frame, 2, 2, table, bytes, out.data());
    const uint8_t word[3] = {0xEF, 0xCD, 0xAB};  // little-endian machines, as the build targets
    for (int px = 0; px < 4; ++px) {
      for (int k = 0; k < bytes; ++k) EXPECT_EQ(out[static_cast<size_t>(px * bytes + k)], px < 2 ? word[k] : 0) << bytes;
    }
    EXPECT_EQ(out[static_cast<size_t>(4 * bytes)], 0x55) << "nothing written past the row";
  }
}

TEST(SdlWindowLayout, LargestWholeFactorCentredWithBlackAround) {
  // For 1920 x 1080 the height decides: 1080 / 480 allows 2, leaving (1920 - 1280) / 2 = 320 and
  // (1080 - 960) / 2 = 60. An area smaller than the picture, 600 x 400, keeps factor 1 and margins
  // of 0, not negative ones.
  const struct {
    int areaW, areaH;
    PictureLayout layout;
  } cases[] = {
      {640, 480, {1, 0, 0}},     {1280, 960, {2, 0, 0}},   {1920, 1080, {2, 320, 60}},
      {1280, 1024, {2, 0, 32}},  {1366, 768, {1, 363, 144}}, {2560, 1440, {3, 320, 0}},
      {600, 400, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    const PictureLayout got = CentredLayout(640, 480, c.areaW, c.areaH);
    EXPECT_EQ(got.scale, c.layout.scale) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(got.left, c.layout.left) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(got.top, c.layout.top) << c.areaW << "x" << c.areaH;
  }
}

TEST(SdlWindowScale, LargestWholeFactorOrAValidForcedOne) {
  // A valid forced factor is taken even if the window is then too large: 3 gives 1440 rows where
  // 1050 are usable. 0, -2, 2x and 99 are refused and the computed 2 stands. The computed factor
  // is at least 1 and at most MaxWindowScale.
  const struct {
    int usableW, usableH;
    const char* forced;
    int scale;
  } cases[] = {
      {1920, 1050, nullptr, 2}, {1280, 1024, nullptr, 2}, {2560, 1400, nullptr, 2},
      {3840, 2100, nullptr, 4}, {1024, 700, nullptr, 1},  {600, 400, nullptr, 1},
      {1920, 1050, "3", 3},     {1920, 1050, "1", 1},     {1920, 1050, "0", 2},
      {1920, 1050, "-2", 2},    {1920, 1050, "2x", 2},    {1920, 1050, "", 2},
      {1920, 1050, "99", 2},    {20000, 20000, nullptr, MaxWindowScale},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowScale(640, 480, c.usableW, c.usableH, c.forced), c.scale)
        << c.usableW << "x" << c.usableH << " " << (c.forced ? c.forced : "-");
  }
  EXPECT_EQ(WindowScale(640, 350, 1920, 1050, nullptr), 3);
}

TEST(SdlAudio, SquareWaveHasTheAskedFrequency) {
  // One second of samples, so the upward crossings equal the frequency. The tolerance of 1 allows
  // for a period cut at either end.
  std::vector<int16_t> samples(44100);
  uint32_t phase = 0;
  SquareWaveFill(samples.data(), 22050, 900, 44100, phase);
  SquareWaveFill(samples.data() + 22050, 22050, 900, 44100, phase);  // the phase carries over
  int rises = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] > 0) ++rises;
    // A tone contains no 0 samples; 0 stands for silence, which a frequency of 0 gives below.
    EXPECT_NE(samples[i], 0);
  }
  EXPECT_NEAR(rises, 900, 1);
  SquareWaveFill(samples.data(), 100, 0, 44100, phase);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(samples[i], 0);
}

}  // namespace
