#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <atomic>

namespace {

constexpr int16_t Amplitude = 6000;  // a quarter of full scale: audible without being harsh

std::atomic<int> ToneHz{0};
SDL_AudioDeviceID Device = 0;
std::atomic<int> SampleRate{0};
uint32_t Phase = 0;  // touched only by the audio thread while the device is open

void FillCallback(void*, Uint8* stream, int length) {
  SquareWaveFill(reinterpret_cast<int16_t*>(stream), length / 2, ToneHz.load(std::memory_order_relaxed),
                 SampleRate.load(std::memory_order_relaxed), Phase);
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
  if (Device != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms, so that a 35 ms tone is not swallowed by the buffer
  want.callback = FillCallback;
  SDL_AudioSpec have{};
  Phase = 0;
  SampleRate = want.freq;
  Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (Device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SampleRate = have.freq;
  SDL_PauseAudioDevice(Device, 0);
  return true;
}

void SdlAudioClose() {
  if (Device != 0) {
    SDL_CloseAudioDevice(Device);
    Device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  ToneHz.store(0);
}

void SdlAudioSetTone(int hz) {
  ToneHz.store(hz > 0 ? hz : 0, std::memory_order_relaxed);
}
