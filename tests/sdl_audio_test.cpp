// The tones as the sound card gets them: SDL's disk audio driver writes the stream the
// device is fed to a file, which is read back here. A tone must last in the stream as long
// as between Sound and NoSound, to the millisecond, whatever the device's buffer size.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/tone.h"
#include "support/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SoundRun {
  size_t start;
  size_t length;
  int rises;  // upward crossings: the wave's periods
};

// The stretches of sound between silences.
std::vector<SoundRun> SoundRuns(const std::vector<int16_t>& samples) {
  std::vector<SoundRun> runs;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    SoundRun run{i, 0, 0};
    for (; i < samples.size() && samples[i] != 0; ++i) run.rises += i > run.start && samples[i - 1] < 0 && samples[i] > 0;
    run.length = i - run.start;
    runs.push_back(run);
  }
  return runs;
}

std::vector<int16_t> ReadStream(const std::string& path) {
  const std::string bytes = ReadWholeFile(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The time between Sound and NoSound, bracketed: each call is timed before and after, so
// that a thread put to sleep around a call widens the bracket instead of failing the test.
struct Asked {
  double shortestMs;
  double longestMs;
};

double Between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Sounds the tone as the program does: Sound, Delay, NoSound.
Asked PlayTone(int hz, int ms) {
  const auto beforeOn = Clock::now();
  Sound(hz);
  const auto afterOn = Clock::now();
  Delay(ms);
  const auto beforeOff = Clock::now();
  NoSound();
  const auto afterOff = Clock::now();
  return Asked{Between(afterOn, beforeOff), Between(beforeOn, afterOff)};
}

struct Tone {
  int hz, ms;
};
const Tone Tones[] = {{900, 35}, {80, 400}, {900, 35}, {80, 400}};
constexpr int Rate = 44100;  // asked for; the disk driver takes it as it is

// The tones played onto the disk driver, which waits `delay` milliseconds between buffers
// ("" for its own choice, the buffer's length); the times asked, and the stream written.
std::vector<SoundRun> PlayOntoDisk(const char* delay, std::vector<Asked>& asked) {
  const std::string folder = TempFolder();
  const std::string file = folder + "/stream.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  if (*delay != 0) {
    ::setenv("SDL_DISKAUDIODELAY", delay, 1);
  } else {
    ::unsetenv("SDL_DISKAUDIODELAY");
  }
  SetActiveBackend(BackendKind::Sdl);
  if (!SdlAudioOpen()) return {};
  for (const Tone& tone : Tones) {
    Delay(60);
    asked.push_back(PlayTone(tone.hz, tone.ms));
  }
  Delay(300);  // the last tone is in the file before the device closes, even from a slow one
  SdlAudioClose();
  SetActiveBackend(BackendKind::None);
  return SoundRuns(ReadStream(file));
}

// A device that asks for its buffers a little early or late (its clock off by 10 % either
// way, against buffers of 10 ms) must not change the lengths.
TEST(SdlAudio, ToneLengthsInTheStreamAreTheTimeFromSoundToNoSound) {
  for (const char* delay : {"", "9", "11"}) {
    SCOPED_TRACE(std::string("disk driver delay ") + (*delay != 0 ? delay : "its own"));
    std::vector<Asked> asked;
    const std::vector<SoundRun> runs = PlayOntoDisk(delay, asked);
    ASSERT_EQ(runs.size(), std::size(Tones)) << "one stretch of sound per tone";
    for (size_t i = 0; i < runs.size(); ++i) {
      const double ms = 1000.0 * static_cast<double>(runs[i].length) / Rate;
      EXPECT_GE(ms, asked[i].shortestMs - 1.0) << "tone " << i << " of " << Tones[i].ms << " ms";
      EXPECT_LE(ms, asked[i].longestMs + 1.0) << "tone " << i << " of " << Tones[i].ms << " ms";
      EXPECT_GE(asked[i].longestMs, Tones[i].ms) << "tone " << i << ": the delay ended early";
      const double hz = runs[i].rises * 1000.0 / ms;
      EXPECT_NEAR(hz, Tones[i].hz, Tones[i].hz * 0.02 + 1000.0 / ms) << "tone " << i;
    }
  }
}

}  // namespace
