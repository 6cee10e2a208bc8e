/*
 * Hands tones and delays to the host; negative frequencies become 0, and delays of zero or less
 * are skipped.
 */
#include "platform/tone.h"

#include "platform/host.h"

void Sound(int hz) {
  HostTone(hz > 0 ? hz : 0);
}

void NoSound() {
  HostTone(0);
}

void Delay(int ms) {
  if (ms > 0) HostDelay(ms);
}
