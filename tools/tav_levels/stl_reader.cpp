/*
 * Reads STL triangles from bytes, choosing the binary or text form by testing the size before the
 * opening word. The text parser works down from file to solid to facet to word over one shared
 * stream, so each level relies on the one above having consumed exactly its own words. Helpers
 * return false at the first fault and leave a French message. Parsers append as they go, and the
 * entry point clears the list on failure, so a caller of ParseStl never gets part of a model.
 */
#include "tools/tav_levels/stl_reader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tools/tav_levels/input_file.h"

namespace {

// An 80-byte header followed by the 4-byte facet count.
constexpr size_t HeaderBytes = 84;
// Twelve floats of four bytes, the normal and three vertices, then a 2-byte attribute field that
// is skipped.
constexpr size_t FacetBytes = 50;

// STL floats are little-endian. Building the integer from the highest byte down gives the same
// result on any host byte order: bytes 00 00 80 3F become 0x3F800000, which is 1.0. The caller
// must ensure that four bytes exist at this offset.
float ReadFloat(const std::string& bytes, size_t at) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Needs at least HeaderBytes bytes, since it reads offsets 80 to 83 unchecked.
uint32_t DeclaredFacets(const std::string& bytes) {
  uint32_t count = 0;
  for (int i = 3; i >= 0; --i) count = (count << 8) | static_cast<uint8_t>(bytes[80 + static_cast<size_t>(i)]);
  return count;
}

bool FiniteTriangle(const StlTriangle& t) {
  for (const Vec3& p : t.v)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  return true;
}

// Reads without checking bounds: it relies on LooksBinary having matched the declared count to the
// exact file size.
bool ParseBinary(const std::string& bytes, std::vector<StlTriangle>& triangles, std::string& problem) {
  const uint32_t count = DeclaredFacets(bytes);
  for (uint32_t f = 0; f < count; ++f) {
    StlTriangle t;
    // The extra 12 skips the normal. For the second facet, f = 1, the vertices start at 84 + 50 +
    // 12 = 146.
    const size_t base = HeaderBytes + f * FacetBytes + 12;  // the stored normal is not trusted
    for (int k = 0; k < 3; ++k) {
      const size_t at = base + static_cast<size_t>(k) * 12;
      t.v[k] = {ReadFloat(bytes, at), ReadFloat(bytes, at + 4), ReadFloat(bytes, at + 8)};
    }
    if (!FiniteTriangle(t)) {
      problem = "coordonnée invalide dans la facette " + std::to_string(f + 1);
      return false;
    }
    triangles.push_back(t);
  }
  return true;
}

bool ExpectWord(std::istringstream& in, const char* word, std::string& problem) {
  std::string token;
  if (!(in >> token)) {
    problem = "fichier STL tronqué (\"" + std::string(word) + "\" attendu)";
    return false;
  }
  // Reaching the end while reading a wrong word suggests a cut in mid-word: a file ending in
  // "vert" where "vertex" was due is reported as truncated, not as a wrong word.
  if (token != word && in.eof()) {
    problem = "fichier STL tronqué (\"" + std::string(word) + "\" attendu)";
    return false;
  }
  if (token != word) {
    problem = "\"" + std::string(word) + "\" attendu, \"" + token.substr(0, 20) + "\" trouvé";
    return false;
  }
  return true;
}

bool ReadNumber(std::istringstream& in, double& value, std::string& problem) {
  std::string token;
  if (!(in >> token)) {
    problem = "fichier STL tronqué (coordonnée attendue)";
    return false;
  }
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  // The whole token must be a finite number: "1.5x" leaves characters over, and "1e999" overflows
  // to infinity, so both are refused.
  if (end == token.c_str() || *end != '\0' || !std::isfinite(value)) {
    problem = "nombre invalide \"" + token.substr(0, 20) + "\"";
    return false;
  }
  return true;
}

// Starts after "facet", which ParseSolid has already consumed. The normal's three numbers must be
// valid although their values are dropped.
bool ParseFacet(std::istringstream& in, StlTriangle& t, std::string& problem) {
  double ignored = 0;
  if (!ExpectWord(in, "normal", problem)) return false;
  for (int k = 0; k < 3; ++k)
    if (!ReadNumber(in, ignored, problem)) return false;
  if (!ExpectWord(in, "outer", problem) || !ExpectWord(in, "loop", problem)) return false;
  for (Vec3& p : t.v) {
    if (!ExpectWord(in, "vertex", problem)) return false;
    if (!ReadNumber(in, p.x, problem) || !ReadNumber(in, p.y, problem) || !ReadNumber(in, p.z, problem))
      return false;
  }
  return ExpectWord(in, "endloop", problem) && ExpectWord(in, "endfacet", problem);
}

// The facets of one solid, up to its "endsolid" line.
bool ParseSolid(std::istringstream& in, std::vector<StlTriangle>& triangles, std::string& problem) {
  std::string token;
  while (in >> token) {
    // A solid with no facets is accepted here; ParseStl refuses the model only if the whole file
    // yields none.
    if (token == "endsolid") return true;
    if (token != "facet") {
      problem = "\"facet\" attendu, \"" + token.substr(0, 20) + "\" trouvé";
      return false;
    }
    StlTriangle t;
    if (!ParseFacet(in, t, problem)) return false;
    triangles.push_back(t);
  }
  problem = "fichier STL tronqué (\"endsolid\" manquant)";
  return false;
}

// Some exporters write an assembly as several solids one after the other: all of them
// are read, as one model, and nothing after them is passed over.
bool ParseAscii(const std::string& bytes, std::vector<StlTriangle>& triangles, std::string& problem) {
  std::istringstream in(bytes);
  std::string line, token;
  std::getline(in, line);  // "solid NAME"
  for (;;) {
    if (!ParseSolid(in, triangles, problem)) return false;
    // Takes the rest of the line, so that a name such as "part A" is not mistaken for the start of
    // another solid.
    std::getline(in, line);  // the name after "endsolid"
    if (!(in >> token)) return true;
    if (token != "solid") {
      problem = "\"solid\" ou fin du fichier attendu après \"endsolid\", \"" + token.substr(0, 20) + "\" trouvé";
      return false;
    }
    std::getline(in, line);
  }
}

// Some exporters begin binary files with "solid" too: the size settles it.
bool LooksBinary(const std::string& bytes) {
  if (bytes.size() < HeaderBytes) return false;
  // The match must be exact: 12 facets need 84 + 12 * 50 = 684 bytes, and a file one byte longer
  // is not taken as binary.
  return HeaderBytes + static_cast<size_t>(DeclaredFacets(bytes)) * FacetBytes == bytes.size();
}

}  // namespace

bool ParseStl(const std::string& bytes, std::vector<StlTriangle>& triangles, std::string& problem) {
  triangles.clear();
  bool ok = false;
  if (LooksBinary(bytes)) {
    ok = ParseBinary(bytes, triangles, problem);
  } else if (bytes.compare(0, 5, "solid") == 0) {
    ok = ParseAscii(bytes, triangles, problem);
  } else if (bytes.size() < HeaderBytes) {
    problem = "pas un fichier STL (trop court)";
  } else {
    // Computed in 64 bits because the count can be any 32-bit value. A count of 1000 wants 50084
    // bytes, so a file of 30084 is called truncated, with 600 facets present. Four spaces read as
    // a count want about 27 billion bytes, and a file of 10 KB is then called not STL.
    const uint64_t wanted = HeaderBytes + static_cast<uint64_t>(DeclaredFacets(bytes)) * FacetBytes;
    // A truncated export keeps a believable count; any other file gives a wild one.
    const bool truncated = wanted > bytes.size() && wanted / 1000 <= bytes.size();
    problem = truncated ? "fichier STL tronqué (" + std::to_string(DeclaredFacets(bytes)) +
                                          " facettes annoncées, " +
                                          std::to_string((bytes.size() - HeaderBytes) / FacetBytes) + " présentes)"
                        : "pas un fichier STL (ni texte « solid », ni binaire de taille cohérente)";
  }
  // Catches a binary file that declares zero facets as well as text made only of empty solids.
  if (ok && triangles.empty()) {
    problem = "le modèle ne contient aucune facette";
    ok = false;
  }
  if (!ok) triangles.clear();
  return ok;
}

// If the file cannot be read, parsing is not attempted and triangles keeps its former contents.
bool ReadStl(const std::string& path, std::vector<StlTriangle>& triangles, std::string& problem) {
  std::string bytes;
  return ReadInputFile(path, ModelByteLimit, bytes, problem) && ParseStl(bytes, triangles, problem);
}
