// The tone generator on the sound card: a square wave at the frequency last asked for.
// Each change is stamped with the time it was asked and lands on the sample that time
// falls on, a little later in the stream, so that a tone lasts in the sound exactly as
// long as between Sound and NoSound, whatever the size of the device's buffers.
#pragma once

#include <cstdint>

// Opens the audio device; false (and silence from then on) when there is none.
bool SdlAudioOpen();
void SdlAudioClose();
void SdlAudioSetTone(int hz);  // 0: silence

// Fills count mono 16-bit samples of the wave, carrying its phase from call to call.
// The audio callback's body, callable without a device.
void SquareWaveFill(int16_t* samples, int count, int hz, int sampleRate, uint32_t& phase);
