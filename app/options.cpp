#include "app/options.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/mouse.h"

namespace {

std::string Argument1;
std::string Argument2;

bool IsKeyboardOption(const std::string& argument) { return argument == "c" || argument == "C"; }

bool IsNoLabelsOption(const std::string& argument) { return argument == "sans" || argument == "SANS"; }

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  Argument1.clear();
  Argument2.clear();
  if (argv == nullptr) return;
  if (argc > 1 && argv[1] != nullptr) Argument1 = argv[1];
  if (argc > 2 && argv[2] != nullptr) Argument2 = argv[2];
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

bool FileExists(const std::string& name) {
  return !name.empty() && CanOpenForReading(name);
}

void ResetOptionsState() {
  Argument1.clear();
  Argument2.clear();
}

std::string LauncherMessage() {
  const char* message = std::getenv("TAV_MESSAGE");
  return message != nullptr ? message : "";
}
