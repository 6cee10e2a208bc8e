#include "e2e_driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/keyboard_pointer.h"
#include "app/run_state.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"
#include "support/png_file.h"

namespace {

// Only a bound for a run that hangs: a sanitizer build on a machine busy with a parallel
// test run took over 20 s for one shot.
constexpr int ShotTimeoutMs = 60000;

// The screen of the display class the runs are played on, as PrepareDriver found it. The
// mouse counts 8 x 8 cells over it.
struct DriverScreen {
  std::string display = "vga";
  int width = 640, height = 480;
  int maxX() const { return width - 1; }
  int maxY() const { return height - 1; }
  int cellsX() const { return maxX() / 8; }
  int cellsY() const { return maxY() / 8; }
};
DriverScreen Shown;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

std::vector<int> DecodeShot(const std::string& path) {
  const RgbImage image = ReadRgbPng(path);
  if (image.rgb.empty()) return {};
  if (image.width != Shown.width || image.height != Shown.height) return {};
  const std::vector<uint8_t>& rgb = image.rgb;
  uint32_t colours[16];
  for (size_t c = 0; c < 16; ++c) {
    colours[c] = static_cast<uint32_t>(Graph.palette[c][0] << 16 | Graph.palette[c][1] << 8 | Graph.palette[c][2]);
  }
  std::vector<int> pixels(rgb.size() / 3, -1);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const auto rgbKey = static_cast<uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    for (int c = 0; c < 16; ++c) {
      if (colours[c] == rgbKey) {
        pixels[i] = c;
        break;
      }
    }
  }
  return pixels;
}

// The mouse reaches the program in 8-pixel cells: the cell nearest the middle whose point
// lies strictly inside [low, high], both where the pupil clicks (the middle of the cell)
// and where the program, scaling the cell back, sees the click; -1 when none does.
int CellInside(int low, int high, int maxPixel, int cells) {
  int best = -1;
  double bestDistance = 1e9;
  const double middle = (low + high) / 2.0;
  for (int cell = 0; cell <= cells; ++cell) {
    const int pixel = static_cast<int>(std::trunc(cell * (static_cast<double>(maxPixel) / cells)));
    if (pixel <= low || pixel >= high || 8 * cell + 4 <= low || 8 * cell + 4 >= high) continue;
    if (std::abs(pixel - middle) < bestDistance) {
      bestDistance = std::abs(pixel - middle);
      best = cell;
    }
  }
  return best;
}

// Arrow steps of 10 pixels from `from` to a point strictly inside (low, high), as the
// keyboard pointer takes them: forward only while below `limit`, back only while above 10.
// The number of steps (negative: backwards), or false when no such point is reachable.
bool ArrowSteps(int from, int low, int high, int limit, int& steps) {
  bool found = false;
  double bestDistance = 1e9;
  const double middle = (low + high) / 2.0;
  for (int n = -64; n <= 64; ++n) {
    const int to = from + 10 * n;
    if (to <= low || to >= high) continue;
    const bool reachable = n >= 0 ? (n == 0 || from + 10 * (n - 1) < limit) : from + 10 * (n + 1) > 10;
    if (!reachable) continue;
    if (std::abs(to - middle) < bestDistance) {
      bestDistance = std::abs(to - middle);
      steps = n;
      found = true;
    }
  }
  return found;
}

// Keys from the pointer at (x, y) to a point inside the box. Where the pointer's step
// pattern cannot land inside, it is first pushed against the top left corner (Home and
// Page Up stop at exactly 10), which gives it a new pattern.
std::string MovesInto(int x, int y, const HitBox& box) {
  std::string keys;
  int dx = 0, dy = 0;
  if (!ArrowSteps(x, box.x1, box.x2, Shown.maxX() - 20, dx)) {
    keys += Repeat("key Home\n", 12);
    x = 10;
    if (!ArrowSteps(x, box.x1, box.x2, Shown.maxX() - 20, dx)) ADD_FAILURE() << "the pointer cannot reach x " << box.x1;
  }
  if (!ArrowSteps(y, box.y1, box.y2, Shown.maxY() - 20, dy)) {
    keys += Repeat("key PageUp\n", 9);
    y = 10;
    if (!ArrowSteps(y, box.y1, box.y2, Shown.maxY() - 20, dy)) ADD_FAILURE() << "the pointer cannot reach y " << box.y1;
  }
  keys += Repeat(dx >= 0 ? "key Right\n" : "key Left\n", std::abs(dx));
  keys += Repeat(dy >= 0 ? "key Down\n" : "key Up\n", std::abs(dy));
  return keys;
}

// Every pixel of the keyboard pointer, outline and fill, as the program draws it, by
// offset from its tip: on a black-and-white screen a few of them would be found in text.
struct ArrowPixel {
  int dx, dy, colour;
};
std::vector<ArrowPixel> ArrowMask;

// Drawn on the surface of this process, which is put back as it was.
void TakeArrowMask() {
  const GraphState saved = Graph;
  const bool mouseMode = MouseMode;
  constexpr int16_t tip = 20, paper = 5;  // a colour the pointer does not use
  SetViewPort(0, 0, Graph.width - 1, Graph.height - 1, true);
  SetFillStyle(SolidFill, paper);
  const PointType square[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  FillPoly(4, square);
  MouseMode = true;  // drawn only, nothing saved under it
  DrawKeyboardPointer(tip, tip, tip, tip, ColorPointerOutline, ColorPointerFill, false);
  ArrowMask.clear();
  for (int dy = 0; dy <= 12; ++dy) {
    for (int dx = 0; dx <= 10; ++dx) {
      const int colour = Pix(tip + dx, tip + dy);
      if (colour != paper) ArrowMask.push_back({dx, dy, colour});
    }
  }
  Graph = saved;
  MouseMode = mouseMode;
}

// Near the bottom edge part of the pointer lies off the screen.
bool ArrowAt(const std::vector<int>& shot, int x, int y) {
  for (const ArrowPixel& p : ArrowMask) {
    const int pixel = ShotPixel(shot, x + p.dx, y + p.dy);
    if (pixel != p.colour && !(pixel == -2 && y + p.dy >= Shown.height)) return false;
  }
  return !ArrowMask.empty();
}

// The view a thumbnail shows: its bar is 10 pixels per view code long (plus the line's
// width), wherever it sits in the frame. On a short screen place labels stand in the
// upper thumbnails; only the lines' colour counts in a free one.
ThumbView ReadThumb(const std::vector<int>& shot, int thumb, int skipX, int skipY) {
  const int left = ThumbLeft[thumb], top = ThumbTop[thumb];
  const int free = CountInShot(shot, ColorThumbFace, left + 2, top + 2, left + 78, top + 72);
  const int used = CountInShot(shot, ColorUsedThumbFace, left + 2, top + 2, left + 78, top + 72);
  ThumbView view;
  view.used = used > free;
  const int face = view.used ? ColorUsedThumbFace : ColorThumbFace;
  int minX = 10000, maxX = -1;
  for (int y = top + 2; y <= top + 72; ++y) {
    for (int x = left + 2; x <= left + 78; ++x) {
      if (x >= skipX && x <= skipX + 10 && y >= skipY && y <= skipY + 12) continue;
      const int pixel = ShotPixel(shot, x, y);
      if (pixel == face || (!view.used && pixel != ColorThumbLines)) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    }
  }
  if (maxX >= minX) view.code = static_cast<int>(std::lround((maxX - minX - 1) / 10.0));
  return view;
}

}  // namespace

void PrepareDriver(const char* display) {
  StartHeadless("", display);
  Shown.display = display;
  Shown.width = Graph.width;
  Shown.height = Graph.height;
}

bool StartTavRun(TavRun& run, const std::string& folder, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env) {
  run.folder = folder;
  run.feed = folder + "/feed";
  run.keyboard = !args.empty() && (args[0] == "c" || args[0] == "C");
  if (::mkfifo(run.feed.c_str(), 0600) != 0) return false;
  // Held open for reading and writing, so that the program's opening does not block and
  // it sees the end of its script only when the driver closes the pipe.
  run.feedFd = ::open(run.feed.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (run.feedFd < 0) return false;
  std::map<std::string, std::string> vars = env;
  vars["TAV_SCRIPT"] = folder + "/feed";
  vars["TAV_DISPLAY"] = Shown.display;
  run.runner = std::thread([&run, folder, args, vars]() {
    run.exitCode = RunTav(folder, "", args, vars);
    run.ended = true;
  });
  return true;
}

void SendScript(TavRun& run, const std::string& lines) {
  size_t sent = 0;
  while (sent < lines.size() && !run.ended) {
    const ssize_t n = ::write(run.feedFd, lines.data() + sent, lines.size() - sent);
    if (n > 0) sent += static_cast<size_t>(n);
    else if (errno == EAGAIN) Pause(1);
    else return;
  }
}

int EndTavRun(TavRun& run) {
  // What is still in the pipe when its last writer closes it is lost if the program has
  // not opened it yet: a shot tells that it has, and that it has read all before it.
  if (run.feedFd >= 0 && !run.ended) TakeShot(run, "before-end");
  if (run.feedFd >= 0) ::close(run.feedFd);
  run.feedFd = -1;
  if (run.runner.joinable()) run.runner.join();
  return run.exitCode;
}

int WaitTavEnd(TavRun& run, int timeoutMs) {
  for (int waited = 0; !run.ended && waited < timeoutMs; waited += 2) Pause(2);
  if (!run.ended) return -1;
  return EndTavRun(run);
}

std::vector<int> TakeShot(TavRun& run, const std::string& name) {
  // The second shot is written only after the first is complete.
  const std::string done = name + "-written";
  SendScript(run, "shot " + name + "\nshot " + done + "\n");
  const std::string donePath = run.folder + "/" + done + ".png";
  for (int waited = 0; !Exists(donePath) && waited < ShotTimeoutMs; waited += 1) {
    if (run.ended && !Exists(donePath)) return {};
    Pause(1);
  }
  std::error_code ignored;
  std::filesystem::remove(donePath, ignored);
  return DecodeShot(run.folder + "/" + name + ".png");
}

std::vector<int> ReadShotFile(const std::string& path) {
  return DecodeShot(path);
}

int ShotPixel(const std::vector<int>& shot, int x, int y) {
  if (x < 0 || y < 0 || x >= Shown.width || y >= Shown.height || shot.empty()) return -2;
  return shot[static_cast<size_t>(y) * static_cast<size_t>(Shown.width) + static_cast<size_t>(x)];
}

int CountInShot(const std::vector<int>& shot, int colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += ShotPixel(shot, x, y) == colour;
  return count;
}

bool FindKeyboardPointer(const std::vector<int>& shot, int& x, int& y) {
  if (ArrowMask.empty()) TakeArrowMask();
  for (int py = 0; py < Shown.height; ++py) {
    for (int px = 0; px < Shown.width; ++px) {
      if (!ArrowAt(shot, px, py)) continue;
      x = px;
      y = py;
      return true;
    }
  }
  return false;
}

bool ClickPoint(const HitBox& box, int& x, int& y) {
  const int col = CellInside(box.x1, box.x2, Shown.maxX(), Shown.cellsX());
  const int row = CellInside(box.y1, box.y2, Shown.maxY(), Shown.cellsY());
  if (col < 0 || row < 0) {
    ADD_FAILURE() << "no mouse cell inside (" << box.x1 << ", " << box.y1 << ")-(" << box.x2 << ", " << box.y2 << ")";
    return false;
  }
  x = col * 8 + 4;
  y = row * 8 + 4;
  return true;
}

std::string ClickLine(const HitBox& box) {
  int x = 0, y = 0;
  if (!ClickPoint(box, x, y)) return "";
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string PointerKeys(int x, int y, const HitBox& box) { return MovesInto(x, y, box); }

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

void ClickIn(TavRun& run, const HitBox& box) {
  if (!run.keyboard) {
    SendScript(run, ClickLine(box));
    return;
  }
  const std::vector<int> shot = TakeShot(run, "pointer-" + std::to_string(run.shotCount++));
  int x = 0, y = 0;
  if (!FindKeyboardPointer(shot, x, y)) {
    ADD_FAILURE() << "no keyboard pointer on the screen";
    return;
  }
  SendScript(run, MovesInto(x, y, box) + "key Enter\n");
}

void ParkPointer(TavRun& run) {
  // Home and Page Up stop at exactly 10, wherever the pointer starts.
  if (run.keyboard) SendScript(run, Repeat("key Home\n", 12) + Repeat("key PageUp\n", 9));
}

std::vector<int> LookAt(TavRun& run, const std::string& name) {
  ParkPointer(run);
  return TakeShot(run, name);
}

void ReadThumbnails(const std::vector<int>& shot, ThumbView views[7]) {
  int px = -100, py = -100;
  FindKeyboardPointer(shot, px, py);
  for (int k = 1; k <= 6; ++k) views[k] = ReadThumb(shot, k, px, py);
}

bool PlaceRemainingViews(TavRun& run, const std::string& shotName) {
  const std::vector<int> shot = TakeShot(run, shotName);
  if (shot.empty()) return false;
  ThumbView views[7];
  ReadThumbnails(shot, views);
  for (int k = 1; k <= 6; ++k) {
    if (views[k].used) continue;
    if (views[k].code < 2 || views[k].code > 7) return false;
    ClickIn(run, ThumbBox(k));
    ClickIn(run, PlaceBoxOf(views[k].code));
  }
  return true;
}

void StartExercises(TavRun& run, int level) {
  ClickIn(run, SuiteBox());
  SendScript(run, "type ELEVE\nkey Enter\n");
  ClickIn(run, LevelRowBox(level));
}

HitBox ThumbBox(int thumb) {
  return {ThumbLeft[thumb], ThumbTop[thumb], ThumbLeft[thumb] + 80, ThumbTop[thumb] + 74};
}

// On a short screen the place at the far right runs over the lower thumbnails, which
// then take the click: the pupil aims at the strip of it below them.
HitBox PlaceBoxOf(int viewCode) {
  for (int k = 1; k <= 6; ++k) {
    if (PlaceViewCode[k] != viewCode) continue;
    HitBox box{PlaceLeft[k], PlaceTop[k], PlaceLeft[k] + 110, PlaceTop[k] + 105};
    const int thumbsBottom = ThumbTop[4] + 74;
    if (box.x2 > ThumbLeft[1] && box.y1 < thumbsBottom) box.y1 = thumbsBottom;
    return box;
  }
  return {-10, -10, -9, -9};
}

namespace {

// A control laid out below the last row of a short screen is drawn and hit raised, so
// that it ends 10 rows above that row.
HitBox RaisedBox(const HitBox& box, int laidOutBottom) {
  const int rise = laidOutBottom > Shown.maxY() ? Shown.maxY() - 10 - laidOutBottom : 0;
  return {box.x1, box.y1 + rise, box.x2, box.y2 + rise};
}

// The bottom of the points field, which the score button and the score box follow.
constexpr int PointsFieldBottom = 478;

}  // namespace

HitBox QuitBox() { return {2, 2, 42, 26}; }
HitBox LevelButtonBox() { return {43, 2, 133, 26}; }
HitBox LevelRowBox(int level) { return {44, level * 24 + 2, 132, (level + 1) * 24 + 2}; }
HitBox HelpBox() { return {598, 2, 638, 26}; }
HitBox TurnBox() { return {10, 37, 30, 57}; }
HitBox ScoreButtonBox() { return RaisedBox({500, 460, 515, 482}, PointsFieldBottom); }
HitBox ScoreCloseBox() { return RaisedBox({476, 361, 496, 371}, PointsFieldBottom); }
HitBox SuiteBox() { return RaisedBox({450, 360, 520, 380}, 380); }
HitBox ConfirmOkBox() { return {240, 225, 315, 245}; }
HitBox ConfirmCancelBox() { return {335, 225, 410, 245}; }
HitBox PromotionOkBox() { return {295, 240, 345, 265}; }
HitBox WarningOkBox() { return {295, 233, 345, 256}; }
HitBox EndOfWorkOkBox() { return {295, 175, 345, 200}; }
HitBox ReadErrorOkBox() { return {295, 240, 345, 265}; }
HitBox ResultsOkBox() { return RaisedBox({305, 365, 355, 390}, 390); }
