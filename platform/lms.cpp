/*
 * Routes each call by the backend active at that moment: the scripted one gets it through the
 * ScriptLms functions, the browser's through the Page wrappers, and the desktop window gets
 * nothing. The wrappers are picked at compile time, so that a desktop build never refers to the
 * WebLms functions. No state is kept here.
 */
#include "platform/lms.h"

#include "platform/backend.h"
#include "platform/host.h"

namespace {

// Decided by exclusion, so None counts as scripted too; a new backend kind would also land here
// unless it is excluded.
bool Scripted() { return ActiveBackend() != BackendKind::Sdl && ActiveBackend() != BackendKind::Web; }

#ifdef __EMSCRIPTEN__
// A browser build can still have the scripted backend active, so the kind is checked at run time
// as well.
bool InPage() { return ActiveBackend() == BackendKind::Web; }
void PagePlacement(const LmsPlacement& placement) { WebLmsPlacement(placement); }
void PageLevelEnd(int level, int points, int right, int wrong, int objects) {
  WebLmsLevelEnd(level, points, right, wrong, objects);
}
void PageRunResults(int score, int64_t workingMs, const std::string& logBlock) {
  WebLmsRunResults(score, workingMs, logBlock);
}
void PageRunOver() { WebLmsRunOver(); }
std::string PageStudentName() { return WebLmsStudentName(); }
void PageNamePrefilled(const std::string& firstName) { WebLmsNamePrefilled(firstName); }
#else
// A desktop program has no learning platform around it: the calls do nothing there.
bool InPage() { return false; }
void PagePlacement(const LmsPlacement&) {}
void PageLevelEnd(int, int, int, int, int) {}
void PageRunResults(int, int64_t, const std::string&) {}
void PageRunOver() {}
std::string PageStudentName() { return {}; }
void PageNamePrefilled(const std::string&) {}
#endif

}  // namespace

void LmsTellPlacement(const LmsPlacement& placement) {
  if (Scripted()) ScriptLmsPlacement(placement);
  if (InPage()) PagePlacement(placement);
}

void LmsTellLevelEnd(int level, int points, int right, int wrong, int objects) {
  if (Scripted()) ScriptLmsLevelEnd(level, points, right, wrong, objects);
  if (InPage()) PageLevelEnd(level, points, right, wrong, objects);
}

void LmsTellRunResults(int score, int64_t workingMs, const std::string& logBlock) {
  if (Scripted()) ScriptLmsRunResults(score, workingMs, logBlock);
  if (InPage()) PageRunResults(score, workingMs, logBlock);
}

void LmsTellRunOver() {
  if (Scripted()) ScriptLmsRunOver();
  if (InPage()) PageRunOver();
}

// Scripted and InPage are never both true, so one source at most answers; with Sdl the name is
// empty.
std::string LmsStudentName() {
  if (Scripted()) return ScriptLmsStudentName();
  return InPage() ? PageStudentName() : std::string{};
}

void LmsTellNamePrefilled(const std::string& firstName) {
  if (Scripted()) ScriptLmsNamePrefilled(firstName);
  if (InPage()) PageNamePrefilled(firstName);
}

std::string LmsViewName(int viewCode) {
  static const char* const names[] = {"face", "droite", "gauche", "dessus", "dessous", "arriere"};
  // Must come before the subtraction: code 2 reads names[0], face, and 7 reads names[5], arriere,
  // while 1 would index before the array.
  if (viewCode < 2 || viewCode > 7) return "aucune";
  return names[viewCode - 2];
}
