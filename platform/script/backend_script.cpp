#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host.h"
#include "platform/input_state.h"
#include "platform/script/script_state.h"
#include "platform/surface/surface.h"

namespace {

bool EnvironmentSays(const char* name, const char* value) {
  const char* set = std::getenv(name);
  return set != nullptr && std::strcmp(set, value) == 0;
}

void AppendToneFile(const ToneRecord& tone) {
  const char* path = std::getenv("TAV_TONES");
  if (path == nullptr || *path == '\0') return;
  std::FILE* out = std::fopen(path, "a");
  if (out == nullptr) return;  // the tones are also kept in memory; a test reading them will see the gap
  std::fprintf(out, "%d %d\n", tone.hz, tone.ms);
  std::fclose(out);
}

[[noreturn]] void EndOfScript() {
  if (!Graph.pixels.empty()) ScriptWriteShot("end");
  std::fputs("script ended\n", stderr);
  HostExit(3);
}

}  // namespace

void ScriptEndTone() {
  if (Scripted.toneHz == 0) return;
  const long long length = ScriptNowMs() - Scripted.toneStartMs;
  const ToneRecord tone{Scripted.toneHz, static_cast<int>(length < 0 ? 0 : length)};
  Scripted.tones.push_back(tone);
  AppendToneFile(tone);
  Scripted.toneHz = 0;
}

bool ScriptOpenDisplay() {
  // Lets end-to-end tests reach the graphics failure path without a real display.
  return !EnvironmentSays("TAV_NODISPLAY", "1");
}

void ScriptCloseDisplay() {}

void ScriptWaitInput([[maybe_unused]] int timeoutMs) {
  // The script always has the next event ready, so a timeout never runs out first.
  if (Scripted.releasePending) {
    Scripted.releasePending = false;
    InputMouseButtons(0);
    return;
  }
  if (Scripted.typedPos < Scripted.typed.size()) {
    // One character per wait: a long text never overflows the key buffer.
    InputKey(static_cast<uint8_t>(Scripted.typed[Scripted.typedPos++]));
    return;
  }
  std::string line;
  while (ScriptNextLine(line)) {
    if (ScriptRunLine(line)) return;
  }
  EndOfScript();
}

void ScriptDelay(int ms) {
  ScriptAdvanceClock(ms);
}

void ScriptTone(int hz) {
  ScriptEndTone();
  if (hz <= 0) return;
  Scripted.toneHz = hz;
  Scripted.toneStartMs = ScriptNowMs();
}

void ScriptReadClock(DateWords& date, TimeWords& time) {
  const long long ms = Scripted.clockMs;
  date.year = static_cast<uint16_t>(Scripted.year);
  date.month = static_cast<uint16_t>(Scripted.month);
  date.day = static_cast<uint16_t>(Scripted.day);
  date.dayOfWeek = static_cast<uint16_t>(DayOfWeek(Scripted.year, Scripted.month, Scripted.day));
  time.hour = static_cast<uint16_t>(ms / 3600000);
  time.minute = static_cast<uint16_t>(ms / 60000 % 60);
  time.second = static_cast<uint16_t>(ms / 1000 % 60);
  time.hundredths = static_cast<uint16_t>(ms / 10 % 100);
  // Every reading moves time on, so that a loop waiting for the clock to change ends.
  ScriptAdvanceClock(10);
}

int64_t ScriptMonotonicMs() {
  const long long ms = Scripted.steadyMs;
  // Every reading moves time on, as a reading of the time of day does.
  ScriptAdvanceClock(10);
  return ms;
}

void ScriptShutdown() {
  ScriptEndTone();
  Scripted.source = ScriptSource{};
}
