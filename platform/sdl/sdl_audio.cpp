#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int16_t Amplitude = 6000;  // a quarter of full scale: audible without being harsh

struct ToneChange {
  int hz = 0;
  Clock::time_point at;  // when it was asked
  uint64_t sample = 0;   // where it lands in the stream
};

// Everything below is shared with the audio thread: the program's thread touches it only
// with the device locked, and SDL locks it around every callback.
struct ToneStream {
  SDL_AudioDeviceID device = 0;
  int sampleRate = 0;
  uint64_t lead = 0;      // samples between the time of a change and where it lands
  uint64_t written = 0;   // samples handed to the device so far
  Clock::time_point writtenAt;  // when the last buffer was asked for
  Clock::time_point firstAt;    // when the first buffer was asked for
  uint64_t asked = 0;           // buffers asked for so far
  std::array<ToneChange, 32> pending{};
  size_t pendingCount = 0;
  ToneChange last;  // the latest change asked for, landed or not
  bool anyChange = false;
  int hz = 0;
  uint32_t phase = 0;
};

ToneStream Stream;

// Where the stream will be at time t: the last buffer's start, plus the time since, plus
// the lead, which keeps the end of a tone in a buffer not yet filled when the tone ends,
// the end being placed after the start by the time between them. A device at its nominal
// pace needs only a little: the buffer after the one a change falls in comes a whole
// buffer later, and the end with it. One whose clock runs fast hands over its buffers
// ahead of time, by as much as its excess pace over the tone's length: the lead covers
// that over half a second, the longest tone the program sounds (400 ms) with room.
constexpr double LeadMs = 3.0;
constexpr double LongestToneMs = 500.0;
// Until the pace is known (a fifth of a second of buffers), as from a device 10 % fast.
constexpr double UnknownPaceLeadMs = LeadMs + 0.1 * LongestToneMs;
constexpr uint64_t BuffersToKnowPace = 20;

uint64_t LeadSamples(double ms) { return static_cast<uint64_t>(ms * Stream.sampleRate / 1000.0); }

// The device's pace against the wall clock, from its first buffer to its latest.
void UpdateLead() {
  if (Stream.asked < BuffersToKnowPace) return;
  const double seconds = std::chrono::duration<double>(Stream.writtenAt - Stream.firstAt).count();
  if (seconds <= 0) return;
  const double pace = static_cast<double>(Stream.written) / (seconds * Stream.sampleRate);
  Stream.lead = LeadSamples(LeadMs + std::max(pace - 1.0, 0.0) * LongestToneMs);
}

uint64_t SampleOfTime(Clock::time_point t) {
  const double seconds = std::chrono::duration<double>(t - Stream.writtenAt).count();
  return Stream.written + static_cast<uint64_t>(std::max(seconds, 0.0) * Stream.sampleRate) + Stream.lead;
}

// The end of a tone, or a change of its pitch, follows the change before by exactly the
// time between them, so that a tone's length depends neither on how regularly the device
// asks for buffers nor on its clock running a little fast or slow. A tone's start is
// placed afresh from the stream's position, so that a slow device's lag does not pile up
// from tone to tone; so is any change that would fall on samples already handed over.
// The silence before a start is kept too: never shorter than the time since the end
// before it, when the lead has shrunk since that end was placed.
uint64_t LandingSample(int hz, Clock::time_point t) {
  const uint64_t byClock = SampleOfTime(t);
  if (!Stream.anyChange) return byClock;
  const double since = std::chrono::duration<double>(t - Stream.last.at).count();
  const auto chained = Stream.last.sample + static_cast<uint64_t>(since * Stream.sampleRate + 0.5);
  if (hz > 0 && Stream.last.hz == 0) return std::max(byClock, chained);
  return chained >= Stream.written ? chained : byClock;
}

void QueueChange(int hz) {
  ToneChange change{hz, Clock::now(), 0};
  change.sample = LandingSample(hz, change.at);
  // Hammered faster than changes land, the newest replaces the one queued last.
  if (Stream.pendingCount == Stream.pending.size()) --Stream.pendingCount;
  Stream.pending[Stream.pendingCount++] = change;
  Stream.last = change;
  Stream.anyChange = true;
}

void TakeChange() {
  Stream.hz = Stream.pending[0].hz;
  std::move(Stream.pending.begin() + 1, Stream.pending.begin() + static_cast<long>(Stream.pendingCount),
            Stream.pending.begin());
  --Stream.pendingCount;
}

void FillCallback(void*, Uint8* bytes, int length) {
  auto* samples = reinterpret_cast<int16_t*>(bytes);
  const int count = length / 2;
  Stream.writtenAt = Clock::now();
  if (Stream.asked++ == 0) Stream.firstAt = Stream.writtenAt;
  UpdateLead();
  int done = 0;
  while (done < count) {
    const uint64_t at = Stream.written + static_cast<uint64_t>(done);
    if (Stream.pendingCount > 0 && Stream.pending[0].sample <= at) {
      TakeChange();
      continue;
    }
    int until = count;
    if (Stream.pendingCount > 0) until = static_cast<int>(std::min<uint64_t>(Stream.pending[0].sample - Stream.written, static_cast<uint64_t>(count)));
    SquareWaveFill(samples + done, until - done, Stream.hz, Stream.sampleRate, Stream.phase);
    done = until;
  }
  Stream.written += static_cast<uint64_t>(count);
}

}  // namespace

void SquareWaveFill(int16_t* samples, int count, int hz, int sampleRate, uint32_t& phase) {
  if (hz <= 0 || sampleRate <= 0) {
    for (int i = 0; i < count; ++i) samples[i] = 0;
    phase = 0;
    return;
  }
  // The phase is a 32-bit fraction of one period, so the wave keeps its exact frequency
  // over a long tone and the top bit gives the half-period.
  const auto step = static_cast<uint32_t>((static_cast<uint64_t>(hz) << 32) / static_cast<uint64_t>(sampleRate));
  for (int i = 0; i < count; ++i) {
    samples[i] = (phase & 0x80000000u) != 0 ? static_cast<int16_t>(-Amplitude) : Amplitude;
    phase += step;
  }
}

bool SdlAudioOpen() {
  if (Stream.device != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  // A hundredth of a second: a tone starts within about a buffer and the lead of the click
  // that asked for it, as a click's tone does on the plainest program with these settings;
  // the audio thread wakes a hundred times a second for it. A whole number of
  // milliseconds, too, for devices that count their time so (SDL's disk writer does).
  want.samples = 441;
  want.callback = FillCallback;
  SDL_AudioSpec have{};
  Stream = ToneStream{};
  Stream.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (Stream.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Stream.sampleRate = have.freq;
  Stream.lead = LeadSamples(UnknownPaceLeadMs);
  Stream.writtenAt = Clock::now();
  SDL_PauseAudioDevice(Stream.device, 0);
  return true;
}

void SdlAudioClose() {
  if (Stream.device != 0) {
    SDL_CloseAudioDevice(Stream.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Stream = ToneStream{};
}

void SdlAudioSetTone(int hz) {
  if (Stream.device == 0) return;
  SDL_LockAudioDevice(Stream.device);
  QueueChange(hz > 0 ? hz : 0);
  SDL_UnlockAudioDevice(Stream.device);
}
