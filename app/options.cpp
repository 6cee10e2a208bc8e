/*
 * Sorts the command line into free switches and two positional words, which the query functions
 * then read. SetCommandLine comes before them, since until then every option reads as off. The
 * mouse choice also depends on the driver, and the launcher's message comes from the environment.
 */
#include "app/options.h"

#include <cstdlib>
#include <string_view>

#include "platform/files.h"
#include "platform/mouse.h"

namespace {

std::string Argument1;
std::string Argument2;
bool ContrastOption;
bool GuideOption;

// Words that may stand anywhere on the command line, each turning its option on. They
// are taken out before the first two arguments are judged, so that `c` and `sans` keep
// their places around them.
struct FreeOption {
  std::string_view lower, upper;
  bool* on;
};
const FreeOption FreeOptions[] = {
    {"contraste", "CONTRASTE", &ContrastOption},
    {"guide", "GUIDE", &GuideOption},
};

// Only all-lower or all-upper spelling matches, so `Guide` is not taken and fills a position
// instead.
bool TakeFreeOption(std::string_view argument) {
  for (const FreeOption& option : FreeOptions) {
    if (argument != option.lower && argument != option.upper) continue;
    *option.on = true;
    return true;
  }
  return false;
}

bool IsKeyboardOption(const std::string& argument) { return argument == "c" || argument == "C"; }

bool IsNoLabelsOption(const std::string& argument) { return argument == "sans" || argument == "SANS"; }

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  ResetOptionsState();
  if (argv == nullptr) return;
  int kept = 0;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    if (TakeFreeOption(argv[i])) continue;
    // Counts only the words left over: `guide c sans` stores `c` first and `sans` second.
    if (++kept == 1) Argument1 = argv[i];
    else if (kept == 2) Argument2 = argv[i];
  }
}

bool DetectMouseMode() {
  // The driver runs just for this probe; each later mouse wait starts it again itself.
  MouseStart();
  const bool mouseMode = MousePresent() && !IsKeyboardOption(Argument1);
  MouseStop();
  return mouseMode;
}

bool LabelsWanted() {
  bool wanted = true;
  if (IsNoLabelsOption(Argument1)) wanted = false;
  // In second place `sans` counts only behind `c`: after `x sans` the labels stay on.
  if (IsKeyboardOption(Argument1) && IsNoLabelsOption(Argument2)) wanted = false;
  return wanted;
}

bool GuideWanted() { return GuideOption; }
bool ContrastWanted() { return ContrastOption; }

bool FileExists(const std::string& name) {
  return !name.empty() && CanOpenForReading(name);
}

void ResetOptionsState() {
  Argument1.clear();
  Argument2.clear();
  // Clearing through the table also covers an option added to it later.
  for (const FreeOption& option : FreeOptions) *option.on = false;
}

std::string LauncherMessage() {
  const char* message = std::getenv("TAV_MESSAGE");
  return message != nullptr ? message : "";
}
