// Pieces of a results log as the program writes them, for the benchmarks that make logs of
// a class's or a school's size.
#pragma once

#include <cstddef>
#include <string>

// n right-aligned in width characters, as the log's columns stand.
inline std::string Padded(int n, size_t width) {
  std::string s = std::to_string(n);
  return std::string(s.size() < width ? width - s.size() : 0, ' ') + s;
}

// The counts after a level's or the total's label, to the end of the line.
inline std::string Counts(int right, int wrong, int points, int minutes, int objects) {
  return "   Bon:" + Padded(right, 4) + "  Mauvais:" + Padded(wrong, 4) + "  Points:" + Padded(points, 5) +
         "  Temps:" + Padded(minutes, 5) + "mn   Nb Objet:" + Padded(objects, 3) + "\r\n";
}
