// What a pupil's click costs on the screens that draw the most: a new object on a fresh
// exercise screen, the help opened and closed, a message box opened and closed. Read
// them against BM_ClearWholeScreen (graphics_bench.cpp), the bound no screen can beat, and
// against the 16 ms of one frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "app/run_state.h"
#include "dialogs/help_screens.h"
#include "dialogs/warnings.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "objects/object_frames.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "platform/surface/surface.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"
#include "screen/graphics_startup.h"

namespace {

// The bundled levels are built beside the benchmark's folder.
std::string BundledLevel(int level) {
  char self[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : "";
  path = path.substr(0, path.rfind('/'));  // the bench folder
  path = path.substr(0, path.rfind('/'));  // the build folder
  return path + "/levels/TAV" + std::to_string(level) + ".NBR";
}

// The program as it stands on the exercise screen, in mouse mode, with level 1 open.
bool StartScreens(benchmark::State& state) {
  ResetPlatform();
  ResetRunState();
  ScriptUseText("");
  StartGraphics();
  DrawDesktop();
  MouseMode = true;
  Level = 1;
  ObjectNumber = 0;
  LevelFileOpen = RecordFileOpen(LevelFile, BundledLevel(1));
  if (!LevelFileOpen) state.SkipWithError("the bundled level files are not built");
  return LevelFileOpen;
}

void BM_ScreenNewObject(benchmark::State& state) {
  if (!StartScreens(state)) return;
  int16_t object = 0;
  for (auto _ : state) {
    DrawExerciseScreen();
    DrawLevelButton();
    if (!ShowObject()) state.SkipWithError("the object cannot be read");
    ObjectNumber = object = static_cast<int16_t>((object + 1) % 18);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_ScreenNewObject)->Unit(benchmark::kMicrosecond);

// The help laid over the exercise screen and taken away at the next click.
void BM_ScreenHelpOpenAndClose(benchmark::State& state) {
  if (!StartScreens(state)) return;
  DrawExerciseScreen();
  ShowObject();
  const auto page = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    ScriptUseText("click 100 100\n");
    ShowHelp(page);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_ScreenHelpOpenAndClose)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The wrong-answer warning: saved screen, panel, title, lines, button, and back.
void BM_ScreenMessageBoxOpenAndClose(benchmark::State& state) {
  if (!StartScreens(state)) return;
  DrawExerciseScreen();
  ShowObject();
  for (auto _ : state) {
    ScriptUseText("click 320 244\n");
    ShowWrongWarning(215, 155, true);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_ScreenMessageBoxOpenAndClose)->Unit(benchmark::kMicrosecond);

// The points box, redrawn after every placement.
void BM_ScreenPointsBox(benchmark::State& state) {
  if (!StartScreens(state)) return;
  DrawExerciseScreen();
  for (auto _ : state) {
    DrawPointsBox(Points, 500, 460);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_ScreenPointsBox)->Unit(benchmark::kMicrosecond);

}  // namespace
