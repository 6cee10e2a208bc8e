// ALSA, loaded by SDL when it looks for a sound device, prints its own errors on the
// terminal: on a machine without a sound card a dozen "ALSA lib ..." lines at every start.
#pragma once

// Silences ALSA's messages for the rest of the run, if ALSA's library is on the machine.
// Call before SDL opens its audio subsystem.
void QuietAlsa();
