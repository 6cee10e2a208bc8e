/*
 * Drives the platform layer from text scripts and checks what each command does to the input
 * state, the virtual clock, the screen shots and the exit code. A wait reads script lines, carries
 * out commands such as wait, time or shot on the way, and returns once it has delivered one event
 * into Input. Running out of lines ends the process with code 3, an unreadable line or file with
 * code 2, so those cases run in a child process. Input, the clock and the environment are shared
 * by the whole process, so tests start a new script or reset the platform before they rely on
 * them. The EndToEnd tests start the program itself through RunTav and judge it by exit code and
 * files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input_state.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/script/script.h"
#include "platform/surface/surface.h"
#include "platform/tone.h"
#include "support/headless.h"
#include "support/png_file.h"

namespace {

// Empties the queue as it copies it, so that each check sees just the codes brought since the last
// call.
std::vector<int> TakeKeys() {
  std::vector<int> codes(Input.keys.begin(), Input.keys.end());
  Input.keys.clear();
  return codes;
}

// Runs the script to its end in this process; used inside death tests.
[[noreturn]] void RunToEnd(const std::string& script) {
  StartHeadlessSurfaceOnly(script);
  // The loop has no way out of its own: the wait ends the process, either at a bad line or when
  // the script has run out.
  for (;;) {
    HostWaitInput(-1);
    // The key buffer holds at most 32 codes, so it is emptied after each wait.
    Input.keys.clear();
  }
}

// Three bytes per pixel, row after row from the top: pixel (x, y) starts at (y * width + x) * 3.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

Pixels ReadPng(const std::string& path) {
  RgbImage image = ReadRgbPng(path);
  Pixels out;
  out.width = image.width;
  out.height = image.height;
  out.rgb = std::move(image.rgb);
  return out;
}

}  // namespace

// One wait must bring all the codes of a key. Extended keys give a zero and then a second code, so
// Up arrives as 0, 72. Key names ignore case, while single characters keep theirs, and a lone # is
// the key itself although a # after the key starts a comment.
TEST(Script, KeysGiveTheirPcCodes) {
  struct Case {
    const char* line;
    std::vector<int> codes;
  } cases[] = {
      {"key Enter", {13}},       {"key Space", {32}},        {"key Backspace", {8}},
      {"key Escape", {27}},      {"key enter", {13}},        {"key Insert", {0, 82}},
      {"key Up", {0, 72}},       {"key Down", {0, 80}},      {"key Left", {0, 75}},
      {"key Right", {0, 77}},    {"key PageUp", {0, 73}},    {"key PageDown", {0, 81}},
      {"key Home", {0, 71}},     {"key End", {0, 79}},       {"key Delete", {0, 83}},
      {"key a", {'a'}},          {"key A", {'A'}},           {"key #", {'#'}},
      {"key é", {0x82}},         {"  key x   # a comment", {'x'}},
  };
  for (const Case& c : cases) {
    StartHeadlessSurfaceOnly(std::string(c.line) + "\n");
    HostWaitInput(-1);
    EXPECT_EQ(TakeKeys(), c.codes) << c.line;
  }
}

TEST(Script, TypeDeliversOneCharacterPerWaitInCodePage437) {
  // Each accented letter is two bytes in UTF-8 but a single code page 437 byte, so these five
  // characters take five waits and Enter comes with the sixth.
  StartHeadlessSurfaceOnly("type Hé à-\nkey Enter\n");
  const std::vector<int> expected = {'H', 0x82, ' ', 0x85, '-', 13};
  for (int code : expected) {
    HostWaitInput(-1);
    EXPECT_EQ(TakeKeys(), std::vector<int>{code});
  }
}

// Only the first blank separates the command from its text. The second is typed, and # starts no
// comment here, which leaves six characters for six waits.
TEST(Script, TypeKeepsBlanksAfterTheFirstOne) {
  StartHeadlessSurfaceOnly("type  a # b\n");
  std::string typed;
  for (int i = 0; i < 6; ++i) {
    HostWaitInput(-1);
    typed.push_back(static_cast<char>(ReadKey()));
  }
  EXPECT_EQ(typed, " a # b");
}

TEST(Script, ClickIsAPressThenAReleaseInTwoWaits) {
  // The key after the click shows that the release takes a wait of its own: were it delivered
  // together with the press or with the key, the second wait would already bring 'a'.
  StartHeadlessSurfaceOnly("click 100 57\nkey a\n");
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 1);
  EXPECT_EQ(Input.mouseX, 100);
  EXPECT_EQ(Input.mouseY, 57);
  // Cells are 8 by 8 pixels and counted from zero: 100 / 8 gives column 12 and 57 / 8 gives row 7.
  EXPECT_EQ(MouseColumn(), 12);
  EXPECT_EQ(MouseRow(), 7);
  EXPECT_FALSE(KeyPressed());
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 0);
  EXPECT_FALSE(KeyPressed());
  HostWaitInput(-1);
  EXPECT_EQ(TakeKeys(), std::vector<int>{'a'});
}

// Positions are clamped to 0..639 and 0..479 instead of being refused, so 5000 becomes 639 and -20
// becomes 0.
TEST(Script, ClicksOutsideTheScreenAreKeptOnIt) {
  StartHeadlessSurfaceOnly("click 5000 -20\nmove -1 480\n");
  HostWaitInput(-1);
  EXPECT_EQ(Input.mouseX, 639);
  EXPECT_EQ(Input.mouseY, 0);
  HostWaitInput(-1);  // release
  HostWaitInput(-1);
  EXPECT_EQ(Input.mouseX, 0);
  EXPECT_EQ(Input.mouseY, 479);
}

TEST(Script, PressMoveAndReleaseGiveFinerControl) {
  // The button state is a sum of bits, left 1 and right 2, so both gives 3. A press that names no
  // button means the left one. Each of the five lines is one event and takes one wait.
  StartHeadlessSurfaceOnly("press 10 20 right\nmove 30 40\nrelease\npress 1 2 both\npress 3 4\n");
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 2);
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 2);  // a move keeps the buttons held
  EXPECT_EQ(Input.mouseX, 30);
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 0);
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 3);
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 1);
}

TEST(Script, OtherCommandsAreCarriedOutOnTheWayToTheNextEvent) {
  // The single wait below passes over the comment and blank lines, sets the clock and stops at key
  // z. The last line must stay unread: its 100 ms would turn the 41 hundredths expected below into
  // 51.
  StartHeadlessSurfaceOnly("# start\n\nwait 1500\n   \ntime 10:20:30.40\ndate 2026-12-25\nkey z\nwait 100\n");
  HostWaitInput(-1);
  EXPECT_EQ(TakeKeys(), std::vector<int>{'z'});
  DateWords date{};
  TimeWords time{};
  GetDate(date);
  GetTime(time);
  EXPECT_EQ(date.year, 2026);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.day, 25);
  EXPECT_EQ(date.dayOfWeek, 5);  // a Friday
  EXPECT_EQ(time.hour, 10);
  EXPECT_EQ(time.minute, 20);
  EXPECT_EQ(time.second, 30);
  EXPECT_EQ(time.hundredths, 41);  // the date reading before took 10 ms
}

// Virtual time passing is not a wait, so five seconds of Delay leave the key in the script. A wait
// with a timeout of zero still delivers the next event.
TEST(Script, TimeoutsAreIgnoredAndDelaysDeliverNothing) {
  StartHeadlessSurfaceOnly("key a\n");
  Delay(5000);
  EXPECT_FALSE(KeyPressed());
  HostWaitInput(0);
  EXPECT_EQ(TakeKeys(), std::vector<int>{'a'});
}

TEST(Script, LinesThatCannotBeReadEndTheRunWithTheirNumber) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"key a\nfly 1 2\n", "script line 2: unknown command \"fly\""},
      {"key Enterr\n", "script line 1: unknown key \"Enterr\""},
      {"key ab\n", "script line 1: unknown key"},
      {"key\n", "script line 1: usage: key NAME"},
      {"key a b\n", "script line 1: usage: key NAME"},
      {"key €\n", "script line 1: character U\\+20AC has no code page 437 byte"},
      {"type Prix: 5 €\n", "script line 1: character U\\+20AC"},
      {"type \xC3\n", "script line 1: text is not UTF-8"},
      {"type\n", "script line 1: usage: type TEXT"},
      {"\n# two\nclick 10\n", "script line 3: usage: click X Y"},
      {"click ten 20\n", "script line 1: bad X \"ten\""},
      {"move 1 2 3\n", "script line 1: usage: move X Y"},
      {"press 1 2 middle\n", "script line 1: press takes left, right or both"},
      {"release now\n", "script line 1: usage: release"},
      {"wait -5\n", "script line 1: bad wait \"-5\""},
      {"wait 1s\n", "script line 1: bad wait \"1s\""},
      {"time 25:00:00\n", "script line 1: bad hour \"25\""},
      {"time 10:00\n", "script line 1: bad time \"10:00\""},
      {"time 10:00:00.5\n", "script line 1: bad time"},
      {"shift 01:00:00\n", "script line 1: shift takes a sign, not \"01:00:00\""},
      {"shift -1:00:00\n", "script line 1: bad time \"1:00:00\""},
      {"shift +24:00:00\n", "script line 1: bad hour \"24\""},
      {"shift\n", "script line 1: usage: shift"},
      {"date 2026-02-29\n", "script line 1: bad date \"2026-02-29\""},
      {"date 2026-13-01\n", "script line 1: bad month \"13\""},
      {"date 26-03-09\n", "script line 1: bad date"},
      {"shot\n", "script line 1: usage: shot NAME"},
      {"shot two words\n", "script line 1: usage: shot NAME"},
      {"close now\n", "script line 1: usage: close"},
  };
  for (const Case& c : cases) {
    // Each case ends its own child process, so the loop goes on. The message is a regular
    // expression searched for in the child's stderr, which is why the plus of U+20AC is escaped in
    // the table.
    EXPECT_EXIT(RunToEnd(c.script), testing::ExitedWithCode(2), c.message) << c.script;
  }
}

TEST(Script, EndOfScriptWritesEndShotAndExitsWithThree) {
  const std::string folder = TempFolder();
  // Runs in the child of the death test. Nothing it changes in memory reaches this process, so the
  // checks afterwards rest on the files it leaves in the folder.
  auto run = [&] {
    ScriptSetShotFolder(folder);
    StartHeadlessSurfaceOnly("shot first\nkey a\n");
    ScriptSetShotFolder(folder);
    // Plotted before the first wait, so the pixel is on the surface by the time the script runs
    // out and end.png is written.
    PlotAbsolute(3, 4, 12);
    for (;;) HostWaitInput(-1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(3), "script ended");
  EXPECT_TRUE(std::filesystem::exists(folder + "/first.png"));
  const Pixels end = ReadPng(folder + "/end.png");
  ASSERT_EQ(end.width, 640);
  ASSERT_EQ(end.height, 480);
  // Row 4, column 3: (2560 + 3) * 3 = 7689 is the offset of the red byte, with green and blue
  // after it.
  const size_t at = (4 * 640 + 3) * 3;
  EXPECT_EQ(end.rgb[at], 255);  // light red
  EXPECT_EQ(end.rgb[at + 1], 85);
  EXPECT_EQ(end.rgb[at + 2], 85);
}

TEST(Script, ShotIsThePaletteImageAtNativeSize) {
  const std::string folder = TempFolder();
  StartHeadlessSurfaceOnly("shot two\nkey a\n");
  ScriptSetShotFolder(folder);
  // The surface holds colour numbers, so the shot has to look them up in the palette as it stands
  // when the shot is taken; a fixed table would miss this change.
  Graph.palette[5] = {10, 20, 30};
  PlotAbsolute(0, 0, 5);
  // The opposite corner: its three bytes are the last of the image, so a lost row or column would
  // show here.
  PlotAbsolute(639, 479, 15);
  HostWaitInput(-1);
  const Pixels shot = ReadPng(folder + "/two.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  EXPECT_EQ(std::vector<int>(shot.rgb.begin(), shot.rgb.begin() + 3), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(shot.rgb[(479 * 640 + 639) * 3], 255);
  // Byte 3 is the red of pixel (1, 0), which nothing has plotted.
  EXPECT_EQ(shot.rgb[3], 0);
}

// No call sets the folder here, so the variable alone can have supplied it. It is removed at the
// end because later tests share this process's environment.
TEST(Script, ShotFolderComesFromTheEnvironment) {
  const std::string folder = TempFolder();
  ::setenv("TAV_SHOTS", folder.c_str(), 1);
  StartHeadlessSurfaceOnly("shot here\nkey a\n");
  HostWaitInput(-1);
  EXPECT_TRUE(std::filesystem::exists(folder + "/here.png"));
  ::unsetenv("TAV_SHOTS");
}

TEST(Script, AScriptFileIsReadOnlyAsFarAsNeeded) {
  // A pipe whose writer stays open: reading ahead of the wait would block for ever.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string first = "key a\nclick 8 8\n";
  ASSERT_EQ(::write(ends[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  ResetPlatform();
  OpenSurface(640, 480);
  // The read end of the pipe is opened by its path, so the script code treats it like any other
  // file.
  ScriptUseFile("/dev/fd/" + std::to_string(ends[0]));
  ASSERT_EQ(ActiveBackend(), BackendKind::Script);
  ::alarm(20);
  // The alarm just set ends the process after twenty seconds if one of these waits blocks on the
  // pipe.
  HostWaitInput(-1);
  EXPECT_EQ(ReadKey(), 'a');
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 1);
  // Written only after the press has arrived: had the script asked for a third line before then,
  // it would have blocked.
  const std::string more = "key b\n";
  ASSERT_EQ(::write(ends[1], more.data(), more.size()), static_cast<ssize_t>(more.size()));
  HostWaitInput(-1);  // the release
  EXPECT_EQ(ReadKey(), 'b');
  ::alarm(0);
  ::close(ends[1]);
}

TEST(Script, ScriptCanBeChosenFromTheEnvironment) {
  const std::string folder = TempFolder();
  WriteWholeFile(folder + "/s.txt", "key q\r\n");
  ResetPlatform();
  ::setenv("TAV_SCRIPT", (folder + "/s.txt").c_str(), 1);
  // The choice is made from the environment at the time of this call, so the variable has to be
  // set first. The second call, after it is removed, falls back to SDL.
  SelectBackendFromEnvironment();
  EXPECT_EQ(ActiveBackend(), BackendKind::Script);
  EXPECT_EQ(ReadKey(), 'q');  // the CR of a CR LF line is not part of it
  ::unsetenv("TAV_SCRIPT");
  SelectBackendFromEnvironment();
  EXPECT_EQ(ActiveBackend(), BackendKind::Sdl);
  SetActiveBackend(BackendKind::None);
}

// The file is checked when it is named, not at the first wait, and ends the run with the same code
// as a bad line.
TEST(Script, AMissingScriptFileEndsTheRunAtOnce) {
  ResetPlatform();
  EXPECT_EXIT(ScriptUseFile("no such script.txt"), testing::ExitedWithCode(2),
              "script no such script.txt cannot be read");
}

TEST(Script, DisplayAndMouseCanBeTakenAway) {
  StartHeadlessSurfaceOnly("");
  EXPECT_TRUE(HostOpenDisplay());
  EXPECT_TRUE(MousePresent());
  ::setenv("TAV_NODISPLAY", "1", 1);
  ::setenv("TAV_NOMOUSE", "1", 1);
  // The variables were set after the start and after both calls had succeeded, so the answers must
  // be worked out anew at each call.
  EXPECT_FALSE(HostOpenDisplay());
  EXPECT_FALSE(MousePresent());
  ::unsetenv("TAV_NODISPLAY");
  ::unsetenv("TAV_NOMOUSE");
}

TEST(Script, VirtualClockStartsOnAMondayMorningAndMovesAtEveryReading) {
  ResetPlatform();
  DateWords date{};
  TimeWords time{};
  GetDate(date);
  EXPECT_EQ(date.year, 2026);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.day, 9);
  EXPECT_EQ(date.dayOfWeek, 1);
  GetTime(time);
  EXPECT_EQ(time.hour, 9);
  EXPECT_EQ(time.minute, 0);
  EXPECT_EQ(time.second, 0);
  EXPECT_EQ(time.hundredths, 1);
  // Both readings so far moved the clock on by 10 ms after giving their value, so it stands at 20
  // ms. The delay takes it to 3000, the next reading reports 3.00 seconds and leaves 3010.
  // ScriptClockMs gives milliseconds since midnight and adds nothing.
  Delay(2980);
  GetTime(time);
  EXPECT_EQ(time.second, 3);
  EXPECT_EQ(time.hundredths, 0);
  EXPECT_EQ(ScriptClockMs(), 9LL * 3600 * 1000 + 3010);
}

TEST(Script, DatesGiveTheirDayOfTheWeek) {
  struct Case {
    const char* date;
    // Sunday is 0 and Saturday 6.
    int dayOfWeek;
  } cases[] = {
      {"2026-03-09", 1}, {"2026-03-15", 0}, {"2000-02-29", 2}, {"2024-12-31", 2},
      {"1999-01-01", 5}, {"2099-12-31", 4}, {"2026-01-03", 6}, {"2100-01-01", -1},
  };
  for (const Case& c : cases) {
    if (c.dayOfWeek < 0) continue;
    StartHeadlessSurfaceOnly(std::string("date ") + c.date + "\nkey a\n");
    HostWaitInput(-1);
    DateWords date{};
    GetDate(date);
    EXPECT_EQ(date.dayOfWeek, c.dayOfWeek) << c.date;
  }
}

TEST(Script, MidnightTurnsTheDate) {
  StartHeadlessSurfaceOnly("date 2026-02-28\ntime 23:59:59.99\nkey a\n");
  HostWaitInput(-1);
  // Takes 23:59:59.99 to 00:00:00.01 of the next day, which is 1 March because 2026 is no leap
  // year. Reading the date adds another 10 ms, hence 2 hundredths below.
  Delay(20);
  DateWords date{};
  TimeWords time{};
  GetDate(date);
  GetTime(time);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.dayOfWeek, 0);
  EXPECT_EQ(time.hour, 0);
  EXPECT_EQ(time.hundredths, 2);
}

// `time` lets time run on to a time of day, both clocks together; `shift` and `date` set
// the clock by hand, and the monotonic clock does not see them.
TEST(Script, TimeRunsOnAndShiftSetsTheTimeOfDayAlone) {
  struct Case {
    const char* script;
    int month, day, hour, minute;
    long long steadyMs;  // how far the monotonic clock moved, its own first reading's 10 ms included
  } cases[] = {
      {"time 10:30:00\n", 3, 9, 10, 30, 90 * 60000LL},
      {"time 08:00:00\n", 3, 10, 8, 0, 23 * 3600000LL},  // earlier: the next day's
      {"time 09:00:00.01\n", 3, 9, 9, 0, 10},            // already that time
      {"shift -01:30:00\n", 3, 9, 7, 30, 10},
      {"shift +15:00:00.50\n", 3, 10, 0, 0, 10},         // on across midnight
      {"time 00:20:00\nshift -00:30:00\n", 3, 9, 23, 50, 15 * 3600000LL + 20 * 60000LL},  // back across it
      {"date 2026-03-01\nshift -09:00:01\n", 2, 28, 23, 59, 10},
      {"shift +01:00:00\nwait 60000\n", 3, 9, 10, 1, 60010},
  };
  for (const Case& c : cases) {
    StartHeadlessSurfaceOnly(std::string(c.script) + "key a\n");
    // This reading moves both clocks on by 10 ms, so the script begins at 09:00:00.01. Running on
    // to 10:30:00 then takes 10 ms less than 90 minutes, and the difference comes to exactly 90
    // minutes. After a shift only those 10 ms remain.
    const int64_t before = GetMonotonicMs();
    HostWaitInput(-1);
    const int64_t after = GetMonotonicMs();
    DateWords date{};
    TimeWords time{};
    GetDate(date);
    GetTime(time);
    EXPECT_EQ(after - before, c.steadyMs) << c.script;
    EXPECT_EQ(date.month, c.month) << c.script;
    EXPECT_EQ(date.day, c.day) << c.script;
    // The table reaches three dates: Monday 9 March, Tuesday 10 March and Saturday 28 February
    // 2026.
    EXPECT_EQ(date.dayOfWeek, c.day == 9 ? 1 : c.day == 10 ? 2 : 6) << c.script;
    EXPECT_EQ(time.hour, c.hour) << c.script;
    EXPECT_EQ(time.minute, c.minute) << c.script;
  }
}

// A tone is recorded when it ends, through silence or the next tone, and its length is the virtual
// time between, so the delays give exact values.
TEST(Script, TonesAreRecordedWithTheirVirtualLength) {
  const std::string folder = TempFolder();
  ::setenv("TAV_TONES", (folder + "/tones.txt").c_str(), 1);
  StartHeadlessSurfaceOnly("");
  Sound(900);
  Delay(35);
  NoSound();
  Sound(80);
  Delay(400);
  Sound(440);  // a new tone ends the one sounding
  Delay(10);
  NoSound();
  NoSound();  // silence twice records nothing
  ASSERT_EQ(RecordedTones().size(), 3u);
  EXPECT_EQ(RecordedTones()[0].hz, 900);
  EXPECT_EQ(RecordedTones()[0].ms, 35);
  EXPECT_EQ(RecordedTones()[1].hz, 80);
  EXPECT_EQ(RecordedTones()[1].ms, 400);
  EXPECT_EQ(RecordedTones()[2].ms, 10);
  // Read before the reset, so each line must reach the file while the platform is still in use.
  EXPECT_EQ(ReadWholeFile(folder + "/tones.txt"), "900 35\n80 400\n440 10\n");
  ResetPlatform();
  EXPECT_TRUE(RecordedTones().empty());
  ::unsetenv("TAV_TONES");
}

TEST(EndToEnd, ScriptedRunShootsAndEndsWithCodeThree) {
  const std::string folder = TempFolder();
  const int code = RunTav(folder, "shot a\n", {});
  const std::string err = ReadWholeFile(folder + "/stderr.txt");
  // Stops here on a wrong code and shows the program's own messages, since the shots read below
  // may then not exist.
  ASSERT_EQ(code, 3) << err;
  EXPECT_NE(err.find("script ended"), std::string::npos);
  EXPECT_EQ(ReadPng(folder + "/a.png").width, 640);
  EXPECT_TRUE(std::filesystem::exists(folder + "/end.png"));
}

// The example of the documentation, as a first user types it: a shots folder that does not
// exist yet is made.
TEST(EndToEnd, TheShotsFolderIsMadeWhenMissing) {
  const std::string folder = TempFolder();
  // Neither out nor out/first exists, so more than one level has to be made.
  const int code = RunTav(folder, "shot title\n", {}, {{"TAV_SHOTS", folder + "/out/first"}});
  ASSERT_EQ(code, 3) << ReadWholeFile(folder + "/stderr.txt");
  EXPECT_EQ(ReadPng(folder + "/out/first/title.png").width, 640);
  // An ordinary file stands where a folder would be needed, so file/x cannot be made whatever
  // rights the tests run with.
  WriteWholeFile(folder + "/file", "");
  EXPECT_EQ(RunTav(folder, "shot title\n", {}, {{"TAV_SHOTS", folder + "/file/x"}}), 2)
      << "a shots folder that cannot be made ends the run as a shot that cannot be written";
}

TEST(EndToEnd, ABadScriptLineEndsTheRunWithCodeTwo) {
  const std::string folder = TempFolder();
  const int code = RunTav(folder, "# nothing yet\nhop\n", {});
  EXPECT_EQ(code, 2);
  EXPECT_NE(ReadWholeFile(folder + "/stderr.txt").find("script line 2: unknown command \"hop\""), std::string::npos);
}
