// Random scripts for the scripted backend, as a pupil pressing everything would make them:
// seeded, so that a failing run can be replayed line for line, and weighted towards the
// places where something answers (buttons, thumbnails, places, the level list, the
// dialogs' buttons), so that a long script reaches every screen and dialog.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace monkey {

enum class Mode { Mouse, Keyboard };

// A rectangle of pixels (both corners included) and how often it is aimed at.
struct Target {
  int x1, y1, x2, y2;
  int weight;
};

// Everything that answers somewhere in the program, on a 640 x 480 screen. The Quit
// button and the confirmation's OK are rare, so that a run lasts long enough to get deep.
inline const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {450, 360, 520, 380, 8},   // Suite on the title screen
      {2, 2, 42, 26, 1},         // Quit
      {43, 2, 133, 26, 2},       // level button
      {43, 27, 133, 122, 8},     // the four rows of the level list
      {598, 2, 638, 26, 5},      // Aide
      {10, 37, 30, 57, 5},       // turn button
      {500, 460, 515, 482, 4},   // "?" of the points box
      {477, 362, 495, 370, 4},   // close mark of the score box
      {388, 35, 632, 185, 30},   // the six thumbnails
      {107, 224, 217, 329, 6},   // the six places
      {227, 224, 337, 329, 6},
      {347, 224, 457, 329, 6},
      {467, 224, 577, 329, 6},
      {227, 109, 337, 214, 6},
      {227, 339, 337, 444, 6},
      {240, 225, 315, 245, 1},   // OK of the quit confirmation
      {335, 225, 410, 245, 6},   // Annuler
      {295, 240, 345, 265, 8},   // OK of the read error and of the promotion
      {295, 175, 345, 200, 4},   // OK of the end of the work
      {295, 233, 345, 256, 12},  // OK of the wrong-answer warning
      {305, 365, 355, 390, 4},   // OK under the results
  };
  return targets;
}

struct Generator {
  std::mt19937 rng;
  Mode mode = Mode::Mouse;
};

inline Generator MakeGenerator(uint32_t seed, Mode mode) {
  Generator g;
  g.rng.seed(seed);
  g.mode = mode;
  return g;
}

// 0..n-1, the same on every standard library.
inline int Below(Generator& g, int n) { return n <= 1 ? 0 : static_cast<int>(g.rng() % static_cast<uint32_t>(n)); }
inline int Between(Generator& g, int lo, int hi) { return lo + Below(g, hi - lo + 1); }
inline bool Chance(Generator& g, int percent) { return Below(g, 100) < percent; }

inline const Target& PickTarget(Generator& g) {
  const std::vector<Target>& targets = Targets();
  int total = 0;
  for (const Target& t : targets) total += t.weight;
  int pick = Below(g, total);
  for (const Target& t : targets) {
    if (pick < t.weight) return t;
    pick -= t.weight;
  }
  return targets.back();
}

// A point of the target, its border line and the pixel just outside included: the hit
// tests are strict, and their edges are where faults hide.
inline std::string PointIn(Generator& g, const Target& t) {
  return std::to_string(Between(g, t.x1 - 1, t.x2 + 1)) + " " + std::to_string(Between(g, t.y1 - 1, t.y2 + 1));
}

// Anywhere, now and then a little off the screen.
inline std::string AnyPoint(Generator& g) {
  return std::to_string(Between(g, -8, 647)) + " " + std::to_string(Between(g, -8, 487));
}

inline std::string AnyKeyName(Generator& g) {
  static const char* const named[] = {"Enter", "Enter", "Enter", "Space",  "Insert", "Backspace",
                                      "Escape", "Up",   "Down",  "Left",   "Right",  "PageUp",
                                      "PageDown", "Home", "End", "Delete"};
  if (Chance(g, 65)) return named[Below(g, static_cast<int>(std::size(named)))];
  // One character, in UTF-8 as the script takes it: the accented letters are two bytes.
  const std::u32string wide = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.,;:!?'\u00e9\u00e0\u00e8\u00e7\u00f9";
  const char32_t c = wide[static_cast<size_t>(Below(g, static_cast<int>(wide.size())))];
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return std::string{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// A first name, or what a pupil types instead: letters mostly, blanks, hyphens, digits.
inline std::string Word(Generator& g) {
  static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static const std::string others = " -0123456789.";
  std::string word;
  const int length = Between(g, 1, 20);
  for (int i = 0; i < length; ++i) {
    const std::string& from = Chance(g, 85) ? letters : others;
    word += from[static_cast<size_t>(Below(g, static_cast<int>(from.size())))];
  }
  return word;
}

// The mouse in finer steps: buttons held, moved, released, the right button with them.
inline std::string FineMouse(Generator& g) {
  static const char* const buttons[] = {"left", "right", "both"};
  switch (Below(g, 3)) {
    case 0: return "press " + PointIn(g, PickTarget(g)) + " " + buttons[Below(g, 3)];
    case 1: return "move " + (Chance(g, 50) ? PointIn(g, PickTarget(g)) : AnyPoint(g));
    default: return "release";
  }
}

inline std::string Pause(Generator& g) {
  // Now and then the pupil leaves the machine for ten minutes.
  return "wait " + std::to_string(Chance(g, 5) ? 600000 : Between(g, 0, 4000));
}

// The places' targets, in the order of the place table; thumbnails share one target.
inline const Target& PlaceTarget(int k) { return Targets()[static_cast<size_t>(8 + k)]; }

// A point of one thumbnail (1..6), not of the gaps between them.
inline std::string ThumbnailPoint(Generator& g, int k) {
  const int left = 388 + 82 * ((k - 1) % 3), top = k <= 3 ? 35 : 111;
  return std::to_string(Between(g, left + 2, left + 78)) + " " + std::to_string(Between(g, top + 2, top + 72));
}

inline std::string PlacePoint(Generator& g, int k) {
  const Target& t = PlaceTarget(k);
  return std::to_string(Between(g, t.x1 + 2, t.x2 - 2)) + " " + std::to_string(Between(g, t.y1 + 2, t.y2 - 2));
}

// A pupil who tries one view on the places one after the other, in any order, with a
// click on a box's OK after each try in case a warning came up.
inline std::vector<int> PlaceOrder(Generator& g) {
  std::vector<int> order = {1, 2, 3, 4, 5, 6};
  for (int i = 5; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(Below(g, i + 1))]);
  return order;
}

inline void MouseTrials(Generator& g, std::vector<std::string>& out) {
  const int thumb = Between(g, 1, 6);
  for (const int place : PlaceOrder(g)) {
    out.push_back("click " + ThumbnailPoint(g, thumb));
    out.push_back("click " + PlacePoint(g, place));
    out.push_back("click " + PointIn(g, Targets()[static_cast<size_t>(Chance(g, 50) ? 19 : 17)]));
  }
}

inline void MouseEvent(Generator& g, std::vector<std::string>& out) {
  const int roll = Below(g, 100);
  if (roll < 4) {
    MouseTrials(g, out);
  } else if (roll < 60) {
    out.push_back("click " + PointIn(g, PickTarget(g)));
  } else if (roll < 68) {
    out.push_back("click " + AnyPoint(g));
  } else if (roll < 84) {
    out.push_back("key " + AnyKeyName(g));
  } else if (roll < 87) {
    out.push_back("type " + Word(g));
  } else if (roll < 96) {
    out.push_back(FineMouse(g));
  } else {
    out.push_back(Pause(g));
  }
}

inline void Repeat(std::vector<std::string>& out, const char* line, int times) {
  for (int i = 0; i < times; ++i) out.emplace_back(line);
}

// In keyboard mode the pointer is first driven into the top-left corner, where it stops
// at (10, 10) whatever screen it is on, then stepped onto the point and validated.
inline void KeyboardTo(Generator& g, std::vector<std::string>& out, int x, int y) {
  Repeat(out, "key Home", 11);
  Repeat(out, "key PageUp", 8);
  const int dx = x > 10 ? (x - 10) / 10 : 0, dy = y > 10 ? (y - 10) / 10 : 0;
  Repeat(out, "key End", dx / 6);
  Repeat(out, "key Right", dx % 6);
  Repeat(out, "key PageDown", dy / 6);
  Repeat(out, "key Down", dy % 6);
  static const char* const validate[] = {"key Enter", "key Space", "key Insert"};
  out.emplace_back(validate[Below(g, 3)]);
}

inline void KeyboardBurst(Generator& g, std::vector<std::string>& out) {
  const Target& t = PickTarget(g);
  KeyboardTo(g, out, Between(g, t.x1 - 1, t.x2 + 1), Between(g, t.y1 - 1, t.y2 + 1));
}

inline void KeyboardTrials(Generator& g, std::vector<std::string>& out) {
  const int thumb = Between(g, 1, 6);
  const int left = 388 + 82 * ((thumb - 1) % 3), top = thumb <= 3 ? 35 : 111;
  for (const int place : PlaceOrder(g)) {
    KeyboardTo(g, out, left + 40, top + 35);
    const Target& p = PlaceTarget(place);
    KeyboardTo(g, out, (p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2);
    KeyboardTo(g, out, 320, 250);  // the OK of the warning, between places 2 and 3
  }
}

// The level button, then one row of the list: a new level from the level screen or the
// exercise screen, or the list closed and nothing chosen if it was open already.
inline void KeyboardLevelChoice(Generator& g, std::vector<std::string>& out) {
  KeyboardTo(g, out, 90, 10);
  KeyboardTo(g, out, 90, 20 + 24 * Between(g, 1, 4));
}

inline void KeyboardEvent(Generator& g, std::vector<std::string>& out) {
  const int roll = Below(g, 1000);
  if (roll < 40) {
    KeyboardTrials(g, out);
  } else if (roll < 45) {
    KeyboardLevelChoice(g, out);
  } else if (roll < 600) {
    KeyboardBurst(g, out);
  } else if (roll < 880) {
    out.push_back("key " + AnyKeyName(g));
  } else if (roll < 920) {
    out.push_back("type " + Word(g));
  } else if (roll < 970) {
    out.push_back(Chance(g, 50) ? "click " + AnyPoint(g) : FineMouse(g));
  } else {
    out.push_back(Pause(g));
  }
}

// At least count lines of script, one command a line.
inline std::vector<std::string> Lines(Generator& g, size_t count) {
  std::vector<std::string> out;
  out.reserve(count + 40);
  while (out.size() < count) {
    if (g.mode == Mode::Mouse) {
      MouseEvent(g, out);
    } else {
      KeyboardEvent(g, out);
    }
  }
  return out;
}

inline std::string Join(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to && i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

}  // namespace monkey
