#include "app/main_sequence.h"

#include "app/design_space.h"
#include "app/exercise_loop.h"
#include "app/keyboard_pointer.h"
#include "app/options.h"
#include "app/pointer_input.h"
#include "app/quit_request.h"
#include "app/run_state.h"
#include "dialogs/message_box.h"
#include "dialogs/title_screen.h"
#include "dialogs/warnings.h"
#include "exercise/view_selection.h"
#include "levels/level_list.h"
#include "levels/results_screen.h"
#include "levels/scoring.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/lms.h"
#include "platform/host.h"
#include "pupil/introduction.h"
#include "pupil/results_log.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "screen/on_screen.h"

namespace {

bool PointerOnQuit() { return OnQuitButton(PointerX, PointerY); }

void WaitForPoint() {
  if (MouseMode) {
    WaitMouseClick(PointerX, PointerY);
  } else {
    PointerSaved = false;
    WaitKeyboardPointer(PointerX, PointerY, PointerOldX, PointerOldY);
  }
}

// With the list closed only two places answer: Quit, and the level button to open the
// list again. Clicks anywhere else are ignored.
void WaitForQuitOrLevelButton() {
  do {
    WaitForPoint();
  } while (!PointerOnQuit() && !OnLevelButton(PointerX, PointerY));
}

void RunLevelScreen() {
  do {
    LevelChanged = ChooseLevel();
    WaitRelease();
    if (!MouseMode) PointerSaved = false;
    if (!LevelChanged) WaitForQuitOrLevelButton();
    WaitRelease();
    if (PointerOnQuit()) {
      QuitAtTitle = true;
      RunOver = true;
    }
  } while (!LevelChanged && !PointerOnQuit());
}

void PaintOverIntroduction() {
  DrawRaisedBox(PixelX(250), PixelY(40), PixelX(550), PixelY(440), 1, 1, ColorBackground,
                ColorBackground, ColorBackground, ColorText, "");
}

void StartUp() {
  MouseMode = DetectMouseMode();
  GuideMode = GuideWanted();
  LogEnabled = true;
  AppendUnfinishedResults();
  StartGraphics();
  DrawDesktop();
  RunOver = false;
  ShowTitleScreen();
  if (!QuitAtTitle) {
    EnterName();
    ShowIntroduction();
    RunLevelScreen();
    PaintOverIntroduction();
  }
  StartWorkingTime();
  Points = 0;
  KeepObject = false;
  ResumePlace = false;
}

void Finish() {
  if (!QuitAtTitle) {
    ShowResults(Points);
    // Raised onto a screen too short for it, or the run could never end there.
    WaitForButton(305, static_cast<int16_t>(365 + RaiseOntoScreen(390)), 50, 25, ColorPanel, ColorShadow,
                  ColorFace, ColorHighlight, Cp(" OK"));
  }
  // A run left before the first exercise still has the header of the name entry open.
  if (TextFileIsOpen(LogFile)) TextFileClose(LogFile);
  LmsTellRunOver();
  SetViewPort(0, 0, MaxX, MaxY, true);
  ClearViewPort();
  RestoreCrtMode();
}

// The launcher's message, where the pupil who started the program from the menu sees it:
// no terminal shows its error output. Nothing is read or written in the folder.
int ShowLauncherMessage(const std::string& message) {
  MouseMode = DetectMouseMode();
  StartGraphics();
  DrawDesktop();
  ShowNotice(215, 155, Cp(" ATTENTION !"), Cp(message));
  RestoreCrtMode();
  return 1;
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
  SetCommandLine(argc, argv);
  SelectBackendFromEnvironment();
  HostSetEndOnDisplayLost(EndRunOnQuitRequest);
  if (const std::string message = LauncherMessage(); !message.empty()) return ShowLauncherMessage(message);
  StartUp();
  if (!RunOver) RunExerciseLoop();
  Finish();
  return 0;
}
