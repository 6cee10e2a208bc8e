#include "app/options.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void SetCommandLine([[maybe_unused]] int argc, [[maybe_unused]] const char* const* argv) {}
bool DetectMouseMode() { return {}; }
bool LabelsWanted() { return {}; }
bool FileExists([[maybe_unused]] const std::string& name) { return {}; }
void ResetOptionsState() {}
