// The least an SDL2 program does to sound TAV's short tone on a click: a window, an audio
// device of the same settings as TAV's (44100 Hz, 16 bits, one channel, buffers of 441
// samples), and on a press of the left button a 900 Hz square wave for 35 ms, started by
// the next buffer the device asks for. The tone figures take TAV beside it.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <atomic>

namespace {

constexpr int Rate = 44100;
constexpr int ToneSamples = Rate * 35 / 1000;
constexpr Sint16 Amplitude = 6000;

std::atomic<int> Left{0};  // samples of the tone still to play
int Phase = 0;

void Fill(void*, Uint8* bytes, int length) {
  auto* samples = reinterpret_cast<Sint16*>(bytes);
  const int period = Rate / 900;
  for (int i = 0; i < length / 2; ++i) {
    if (Left.load() > 0) {
      samples[i] = Phase < period / 2 ? Amplitude : static_cast<Sint16>(-Amplitude);
      Phase = (Phase + 1) % period;
      --Left;
    } else {
      samples[i] = 0;
    }
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 960, 0);
  SDL_AudioSpec want{};
  want.freq = Rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 441;
  want.callback = Fill;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (window == nullptr || device == 0) return 1;
  SDL_FillRect(SDL_GetWindowSurface(window), nullptr, 0);
  SDL_UpdateWindowSurface(window);
  SDL_PauseAudioDevice(device, 0);
  for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) Left = ToneSamples;
  }
  SDL_CloseAudioDevice(device);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
