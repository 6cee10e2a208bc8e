// A driver for end-to-end runs of the real program, played the way a pupil plays: it
// looks at the screen (a shot, decoded), decides, and sends the next clicks or keys. The
// program reads its script from a pipe, only as it waits for input, so the driver can
// write one step at a time and read each shot before it chooses the next.
//
// The level fixture's views are bars whose length tells their view code (10 units per
// code), which is what the driver reads back from the thumbnails.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

struct TavRun {
  std::string folder;
  std::string feed;  // the pipe the program reads its script from
  int feedFd = -1;
  bool keyboard = false;  // the run was started with "c"
  std::thread runner;
  std::atomic<bool> ended{false};
  std::atomic<int> exitCode{-1};
  int shotCount = 0;
};

// A hit area: the point must lie strictly inside (x1, y1)-(x2, y2), in screen pixels.
struct HitBox {
  int x1, y1, x2, y2;
};

// What a shot shows in one thumbnail.
struct ThumbView {
  int code = 0;       // the view code read from the bar's length; 0 when none is seen
  bool used = false;  // painted as placed
};

// Graphics started in the test process on the display class ("vga", "ega" or "other")
// the runs are played on, for the screen size, the palette and the frame tables the
// driver reads shots with. Call once before anything else.
void PrepareDriver(const char* display = "vga");

// Starts the program in folder with the given arguments ("c" for keyboard mode), on the
// display class prepared.
// env: more variables for the program (TAV_ ones of the test's own environment never pass).
bool StartTavRun(TavRun& run, const std::string& folder, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env = {});
void SendScript(TavRun& run, const std::string& lines);
// Ends the script and waits for the program; its exit code (3 when it was still waiting).
int EndTavRun(TavRun& run);
// Waits at most this long for the program to end on its own; its exit code, or -1.
int WaitTavEnd(TavRun& run, int timeoutMs = 10000);

// The screen as palette indices of the display's scheme, at its size; empty when the program
// ended before it took the shot. The file stays in the run's folder as NAME.png.
std::vector<int> TakeShot(TavRun& run, const std::string& name);
// A shot file read back the same way.
std::vector<int> ReadShotFile(const std::string& path);
int ShotPixel(const std::vector<int>& shot, int x, int y);
// Pixels of the colour inside a rectangle, corners included.
int CountInShot(const std::vector<int>& shot, int colour, int x1, int y1, int x2, int y2);
// Where the keyboard pointer's tip is on the shot; false when it is not drawn.
bool FindKeyboardPointer(const std::vector<int>& shot, int& x, int& y);

// A script line, that many times over.
std::string Repeat(const std::string& line, int times);
// One validated point inside the box: a click in mouse mode, arrow keys and Enter in
// keyboard mode (from wherever the pointer is now, as the shot shows it).
void ClickIn(TavRun& run, const HitBox& box);
// The same point as a mouse click and as the script line that makes it.
std::string ClickLine(const HitBox& box);
// The point itself: the middle of a mouse cell inside the box (the program reads the mouse
// in cells of 8 pixels).
bool ClickPoint(const HitBox& box, int& x, int& y);
// The keyboard pointer's keys, as script lines, from (x, y) to a point inside the box.
std::string PointerKeys(int x, int y, const HitBox& box);
// In keyboard mode, moves the pointer (without validating) to (10, 10), on the Quit
// button, the same spot whatever the screen; nothing in mouse mode, whose cursor is not
// on shots.
void ParkPointer(TavRun& run);
// A shot with the pointer parked first.
std::vector<int> LookAt(TavRun& run, const std::string& name);

void ReadThumbnails(const std::vector<int>& shot, ThumbView views[7]);
// Reads the thumbnails and places every view not yet placed, each in its own place.
// False when a thumbnail cannot be read.
bool PlaceRemainingViews(TavRun& run, const std::string& shotName);

// Title, name and the first level from the list, as a pupil starts a run.
void StartExercises(TavRun& run, int level);

// Hit areas of the screens the runs go through, on the display class prepared.
HitBox ThumbBox(int thumb);
HitBox PlaceBoxOf(int viewCode);  // the place where that view belongs
HitBox QuitBox();
HitBox LevelButtonBox();
HitBox LevelRowBox(int level);
HitBox HelpBox();
HitBox TurnBox();
HitBox ScoreButtonBox();
HitBox ScoreCloseBox();
HitBox SuiteBox();
HitBox ConfirmOkBox();
HitBox ConfirmCancelBox();
HitBox PromotionOkBox();
HitBox WarningOkBox();
HitBox EndOfWorkOkBox();
HitBox ReadErrorOkBox();
HitBox ResultsOkBox();
