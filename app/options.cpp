#include "app/options.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/mouse.h"

namespace {

std::string Argument1;
std::string Argument2;

bool IsKeyboardOption(const std::string& argument) { return argument == "c" || argument == "C"; }

bool IsNoLabelsOption(const std::string& argument) { return argument == "sans" || argument == "SANS"; }

bool IsGuideOption(const char* argument) {
  const std::string word = argument;
  return word == "guide" || word == "GUIDE";
}

bool Guided = false;

}  // namespace

// The guided mode may be asked for anywhere on the line; it is taken out before the two
// positional options are read, so that "guide c sans" means what "c sans" always meant.
void SetCommandLine(int argc, const char* const* argv) {
  Argument1.clear();
  Argument2.clear();
  Guided = false;
  if (argv == nullptr) return;
  int position = 0;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    if (IsGuideOption(argv[i])) {
      Guided = true;
      continue;
    }
    ++position;
    if (position == 1) Argument1 = argv[i];
    if (position == 2) Argument2 = argv[i];
  }
}

bool DetectMouseMode() {
  MouseStart();
  const bool mouseMode = MousePresent() && !IsKeyboardOption(Argument1);
  MouseStop();
  return mouseMode;
}

bool LabelsWanted() {
  bool wanted = true;
  if (IsNoLabelsOption(Argument1)) wanted = false;
  if (IsKeyboardOption(Argument1) && IsNoLabelsOption(Argument2)) wanted = false;
  return wanted;
}

bool GuideWanted() { return Guided; }

bool FileExists(const std::string& name) {
  return !name.empty() && CanOpenForReading(name);
}

void ResetOptionsState() {
  Argument1.clear();
  Argument2.clear();
  Guided = false;
}

std::string LauncherMessage() {
  const char* message = std::getenv("TAV_MESSAGE");
  return message != nullptr ? message : "";
}
