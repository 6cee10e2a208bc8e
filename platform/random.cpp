#include "platform/random.h"

#include "platform/clock.h"

namespace {

// xorshift64*: small, fast and good enough for shuffling six views and drawing objects.
uint64_t State = 0x9E3779B97F4A7C15ULL;

// Spreads neighbouring seeds (one hundredth of a second apart) over the whole state, so
// that seeds taken in quick succession give unrelated draws.
uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

uint32_t Next32() {
  State ^= State >> 12;
  State ^= State << 25;
  State ^= State >> 27;
  return static_cast<uint32_t>((State * 0x2545F4914F6CDD1DULL) >> 32);
}

}  // namespace

void RandomSeed(uint32_t seed) {
  State = SplitMix(seed);
  if (State == 0) State = 0x9E3779B97F4A7C15ULL;  // the one state xorshift never leaves
}

void Randomize() {
  TimeWords now{};
  GetTime(now);
  RandomSeed(((now.hour * 60u + now.minute) * 60u + now.second) * 100u + now.hundredths);
}

int Random(int n) {
  if (n <= 0) return 0;
  const auto range = static_cast<uint32_t>(n);
  // Rejection keeps every value equally likely: draws past the last whole multiple of n
  // would favour the small values.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % range;
  uint32_t draw = Next32();
  while (draw >= limit) draw = Next32();
  return static_cast<int>(draw % range);
}
