#include "platform/sdl/sdl_alsa.h"

#include <dlfcn.h>

namespace {

// The type of ALSA's snd_lib_error_set_handler, declared here so that the build needs no
// ALSA headers: SDL itself loads ALSA only at run time.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsa() {
  // The library is loaded once per process: SDL's own dlopen later gets this same copy,
  // whose handler is then already set. The handle is kept for the whole run.
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(IgnoreAlsaError);
}
