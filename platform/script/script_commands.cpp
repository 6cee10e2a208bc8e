/*
 * Turns one script line into calls on the input state, the virtual clock or the screen writer.
 * ScriptRunLine finds the command word, splits the rest into words unless the command is `type`,
 * and offers them to one group of commands after another until one knows the word. Its result
 * tells input events from everything else, which is how one wait can pass over clock commands and
 * shots. Work that outlasts a line is left in Scripted: the release of a click and the rest of a
 * typed text. Bad input goes to Fail, which ends the program, so the parsing helpers hand back
 * only checked values.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/input_state.h"
#include "platform/script/script_state.h"
#include "platform/surface/surface.h"

namespace {

// Lies outside the byte range, so it cannot clash with a real key code; an entry holding it is
// delivered by its scan code instead.
constexpr int NoExtended = -1;

struct KeyName {
  const char* name;
  int code;      // an ordinary key, or NoExtended
  int scan;      // the scan code of an extended key
};

constexpr KeyName KeyNames[] = {
    {"Enter", 13, 0},           {"Space", 32, 0},          {"Backspace", 8, 0},
    {"Escape", 27, 0},          {"Insert", NoExtended, 82}, {"Up", NoExtended, 72},
    {"Down", NoExtended, 80},   {"Left", NoExtended, 75},  {"Right", NoExtended, 77},
    {"PageUp", NoExtended, 73}, {"PageDown", NoExtended, 81}, {"Home", NoExtended, 71},
    {"End", NoExtended, 79},    {"Delete", NoExtended, 83},
};

// Callers count on this never returning: PressedButtons and ScriptRunLine end with it and have no
// value to return afterwards.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "script line %d: %s\n", Scripted.source.lineNumber, what.c_str());
  HostExit(2);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The words of a line; a word that starts with '#' begins a comment, except the word at
// hashWord (the argument of `key`, which may be the character '#' itself).
std::vector<std::string> Words(std::string_view text, size_t hashWord) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;
    size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    // The index of the word about to be added is words.size(), so with hashWord 1 the line `key #
    // #note` gives "key" and "#", and the second '#' ends it.
    if (text[i] == '#' && words.size() != hashWord) break;
    words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts matter too: tolower is undefined for a negative char, which a UTF-8 byte can be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Strict UTF-8 to code page 437; false, with the reason, when a character cannot be had.
bool ToCp437(std::string_view utf8, std::string& out, std::string& why) {
  out.clear();
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the first byte give the length: 110 starts two bytes, 1110 three, 11110
    // four. A continuation byte met here gives 0 and is refused, as is a character cut off by the
    // end of the text.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
      why = "text is not UTF-8";
      return false;
    }
    // The mask keeps the payload bits of the first byte, and each later byte adds six. For C3 A9
    // the length is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9, the code point of é.
    char32_t cp = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        why = "text is not UTF-8";
        return false;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    const int byte = Cp437FromCodePoint(cp);
    if (byte < 0) {
      char code[32];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      why = std::string("character ") + code + " has no code page 437 byte";
      return false;
    }
    out.push_back(static_cast<char>(byte));
    i += static_cast<size_t>(length);
  }
  return true;
}

long long Number(const std::string& word, long long low, long long high, const char* what) {
  long long value = 0;
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, value);
  // The whole word must be a number: "12px" stops short of the end and is refused, as are an empty
  // word, one too large for long long and one with a leading '+'.
  if (result.ec != std::errc() || result.ptr != end || value < low || value > high) {
    Fail(std::string("bad ") + what + " \"" + word + "\"");
  }
  return value;
}

void Arguments(const std::vector<std::string>& words, size_t least, size_t most, const char* usage) {
  // The command itself is words[0] and is not counted. The subtraction needs at least that one
  // word, which ScriptRunLine guarantees by returning early on blank and comment lines.
  if (words.size() - 1 < least || words.size() - 1 > most) Fail(std::string("usage: ") + usage);
}

int ClampTo(long long value, int size) {
  // The last pixel is size - 1: on a width of 640, 700 becomes 639 and -5 becomes 0.
  return static_cast<int>(std::clamp<long long>(value, 0, size - 1));
}

// The pixel a script names, kept on the framebuffer (640 x 480 before one is open).
void Point(const std::vector<std::string>& words, int& x, int& y) {
  const long long px = Number(words[1], -1000000, 1000000, "X");
  const long long py = Number(words[2], -1000000, 1000000, "Y");
  x = ClampTo(px, Graph.width > 0 ? Graph.width : 640);
  y = ClampTo(py, Graph.height > 0 ? Graph.height : 480);
}

void Key(const std::vector<std::string>& words) {
  Arguments(words, 1, 1, "key NAME");
  const std::string& name = words[1];
  for (const KeyName& key : KeyNames) {
    if (!SameName(name, key.name)) continue;
    if (key.code == NoExtended) {
      InputExtendedKey(static_cast<uint8_t>(key.scan));
    } else {
      InputKey(static_cast<uint8_t>(key.code));
    }
    return;
  }
  std::string byte;
  std::string why;
  if (!ToCp437(name, byte, why)) Fail(why);
  // The length is checked after conversion, since one character may take several bytes in UTF-8
  // but only one here. A misspelt name such as "Entr" gives four and ends up here.
  if (byte.size() != 1) Fail("unknown key \"" + name + "\"");
  InputKey(static_cast<uint8_t>(byte[0]));
}

void Type(std::string_view rest) {
  std::string bytes;
  std::string why;
  if (rest.empty()) Fail("usage: type TEXT");
  if (!ToCp437(rest, bytes, why)) Fail(why);
  Scripted.typed = bytes;
  // The first byte is delivered at once, as this line's input event, so the bytes still to come
  // start at 1.
  Scripted.typedPos = 1;
  InputKey(static_cast<uint8_t>(bytes[0]));
}

// A bit mask, 1 for left and 2 for right, so both is 3; without a third argument the left button
// is meant.
int PressedButtons(const std::vector<std::string>& words) {
  if (words.size() < 4 || words[3] == "left") return 1;
  if (words[3] == "right") return 2;
  if (words[3] == "both") return 3;
  Fail("press takes left, right or both, not \"" + words[3] + "\"");
}

// HH:MM:SS[.CC] in milliseconds.
long long ClockMs(const std::string& t) {
  const bool hundredths = t.size() == 11 && t[8] == '.';
  // The length test comes first, so that the colons are looked for only in a text long enough to
  // have them.
  if ((t.size() != 8 && !hundredths) || t[2] != ':' || t[5] != ':') Fail("bad time \"" + t + "\"");
  const long long h = Number(t.substr(0, 2), 0, 23, "hour");
  const long long m = Number(t.substr(3, 2), 0, 59, "minute");
  const long long s = Number(t.substr(6, 2), 0, 59, "second");
  const long long c = hundredths ? Number(t.substr(9, 2), 0, 99, "hundredths") : 0;
  // 09:30:00.25 is 570 minutes, or 34200 seconds, which gives 34200000 + 250 = 34200250 ms.
  return ((h * 60 + m) * 60 + s) * 1000 + c * 10;
}

// Time runs on to that time of day, the next day's when it is earlier than now: both
// clocks move together, as they do while a pupil works.
void SetTime(const std::vector<std::string>& words) {
  Arguments(words, 1, 1, "time HH:MM:SS[.CC]");
  const long long ahead = ClockMs(words[1]) - Scripted.clockMs;
  // At 09:00, `time 08:00:00` is 3600000 ms behind; adding a day makes it 82800000 ms, 23 hours
  // ahead. The time it already is moves nothing.
  ScriptAdvanceClock(ahead < 0 ? ahead + MsPerDay : ahead);
}

// The time of day alone is set back or forward, the monotonic clock left where it is.
void ShiftTime(const std::vector<std::string>& words) {
  Arguments(words, 1, 1, "shift +HH:MM:SS[.CC] or -HH:MM:SS[.CC]");
  const std::string& t = words[1];
  if (t.empty() || (t[0] != '+' && t[0] != '-')) Fail("shift takes a sign, not \"" + t + "\"");
  const long long ms = ClockMs(t.substr(1));
  ScriptShiftTimeOfDay(t[0] == '-' ? -ms : ms);
}

void SetDate(const std::vector<std::string>& words) {
  Arguments(words, 1, 1, "date YYYY-MM-DD");
  const std::string& d = words[1];
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') Fail("bad date \"" + d + "\"");
  const long long year = Number(d.substr(0, 4), 1980, 2099, "year");
  const long long month = Number(d.substr(5, 2), 1, 12, "month");
  const long long day = Number(d.substr(8, 2), 1, 31, "day");
  // The month has passed its range check by now, so DaysInMonth is asked only about real months;
  // 2026-02-30 passes the limit of 31 above and is refused here. Neither clock is touched by a new
  // date.
  if (day > DaysInMonth(static_cast<int>(year), static_cast<int>(month))) Fail("bad date \"" + d + "\"");
  Scripted.year = static_cast<int>(year);
  Scripted.month = static_cast<int>(month);
  Scripted.day = static_cast<int>(day);
}

bool MouseCommand(const std::vector<std::string>& words) {
  const std::string& command = words[0];
  int x = 0;
  int y = 0;
  if (command == "click" || command == "move") {
    Arguments(words, 2, 2, command == "click" ? "click X Y" : "move X Y");
    Point(words, x, y);
    if (command == "move") {
      InputMouseMove(x, y);
      return true;
    }
    InputMouseReport(x, y, 1);
    // Only the press is applied now; the flag leaves the release to a later wait, so the program
    // can see the button down in between.
    Scripted.releasePending = true;
    return true;
  }
  if (command == "press") {
    Arguments(words, 2, 3, "press X Y [left|right|both]");
    Point(words, x, y);
    InputMouseReport(x, y, PressedButtons(words));
    return true;
  }
  if (command == "release") {
    Arguments(words, 0, 0, "release");
    InputMouseButtons(0);
    return true;
  }
  return false;
}

// The window's close button, as the SDL window reports it.
bool CloseCommand(const std::vector<std::string>& words) {
  if (words[0] != "close") return false;
  Arguments(words, 0, 0, "close");
  InputQuitRequest();
  return true;
}

// True means the command was known, not that input was applied: ScriptRunLine turns it into false.
bool OtherCommand(const std::vector<std::string>& words) {
  const std::string& command = words[0];
  if (command == "wait") {
    Arguments(words, 1, 1, "wait MS");
    ScriptAdvanceClock(Number(words[1], 0, 100000000, "wait"));
  } else if (command == "time") {
    SetTime(words);
  } else if (command == "shift") {
    ShiftTime(words);
  } else if (command == "date") {
    SetDate(words);
  } else if (command == "shot") {
    Arguments(words, 1, 1, "shot NAME");
    if (!ScriptWriteShot(words[1])) Fail("cannot write the shot \"" + words[1] + "\"");
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ScriptRunLine(const std::string& line) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  if (start == line.size() || line[start] == '#') return false;
  size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string command = line.substr(start, end - start);
  // Handled before the line is split, because splitting would lose repeated blanks and cut the
  // text at a '#'.
  if (command == "type") {
    Type(end < line.size() ? std::string_view(line).substr(end + 1) : std::string_view());
    return true;
  }
  const bool key = command == "key";
  const std::vector<std::string> words = Words(std::string_view(line).substr(start), key ? 1 : 0);
  if (key) {
    Key(words);
    return true;
  }
  if (MouseCommand(words) || CloseCommand(words)) return true;
  if (OtherCommand(words)) return false;
  Fail("unknown command \"" + command + "\"");
}

// The shots' folder is made as "mkdir -p" makes it, so that a first scripted run with a
// new TAV_SHOTS works as written; a part that exists and is no folder fails the shot.
static bool MakeShotFolder(const std::string& folder) {
  // The search starts at 1 so that the leading slash of an absolute path is not taken for an empty
  // part: "/tmp/a" is tried as "/tmp", then whole, when no further slash is found.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    struct stat seen {};
    // EEXIST is accepted because another process may make the folder between the two calls.
    if (::stat(part.c_str(), &seen) != 0 && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool ScriptWriteShot(const std::string& name) {
  if (name.empty()) return false;
  const std::string folder = ScriptShotFolder();
  if (!folder.empty() && !MakeShotFolder(folder)) return false;
  // An empty folder must not get the slash, which would put the shot in the root directory.
  const std::string path = folder.empty() ? name + ".png" : folder + "/" + name + ".png";
  return WriteScreenPng(path);
}
