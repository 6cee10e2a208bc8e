/*
 * Decides from names, file status and leading bytes whether an output may be written, without
 * changing anything on disk. The name and the clash with inputs are tested first; then links are
 * followed and the file at their end, if there is one, must be of the output's kind. The first
 * refusal found is the one reported.
 */
#include "tools/tav_levels/output_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/files.h"
#include "tools/tav_levels/output_file.h"

namespace {

const char* const Refused = ", rien n'est écrit";

// The suffix must be given in lower case, as only the name is lowered: "TAV1.NBR" ends with
// ".nbr".
bool EndsWith(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size()) return false;
  for (size_t k = 0; k < suffix.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + k])) != suffix[k]) return false;
  return true;
}

// Both files must exist to match; device and inode together identify a file whatever path leads to
// it.
bool SameFile(const std::string& one, const std::string& other) {
  struct stat a {}, b {};
  return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file shorter than the eight bytes fails the read and does not count as a PNG.
bool StartsAsPng(const std::string& path) {
  static const char Signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  char start[8] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(start, sizeof start) && std::equal(start, start + 8, Signature);
}

// What an existing file must be for the output to replace it.
bool SameKind(const std::string& target, const struct stat& status, OutputKind kind, std::string& problem) {
  if (!S_ISREG(status.st_mode)) {
    problem = "n'est pas un fichier ordinaire (dossier, tube ou périphérique)";
  } else if (kind == OutputKind::Sheet) {
    // An empty file may be replaced by a sheet; it has no content to lose.
    if (status.st_size != 0 && !StartsAsPng(target)) problem = "existe et n'est pas une image PNG";
  } else if (!EndsWith(target, ".nbr")) {
    problem = "existe et n'est pas un fichier de niveau (nom sans .NBR ; nom de sortie oublié ?)";
  } else if (status.st_size % RecordBytes != 0) {
    problem = "existe et n'est pas un fichier de niveau (" + std::to_string(status.st_size) +
              " octets, pas un multiple de " + std::to_string(RecordBytes) + ")";
  }
  return problem.empty();
}

}  // namespace

bool OutputAllowed(const std::string& output, OutputKind kind, const std::vector<std::string>& inputs,
                   std::string& problem) {
  problem.clear();
  if (kind == OutputKind::Sheet && !EndsWith(output, ".png"))
    problem = "la planche doit porter un nom en .png (sheet FICHIER.NBR SORTIE.png)";
  // Comparing the names also catches a clash when no such file exists, where SameFile is false.
  for (const std::string& input : inputs)
    if (problem.empty() && (input == output || SameFile(input, output)))
      problem = "est aussi l'entrée " + input + " (nom de sortie oublié ?)";
  std::string target;
  struct stat status {};
  // An unreadable chain of links refuses through problem; a target that does not exist is
  // accepted.
  if (problem.empty() && ResolveOutput(output, target, problem) && lstat(target.c_str(), &status) == 0)
    SameKind(target, status, kind, problem);
  if (!problem.empty()) problem += Refused;
  return problem.empty();
}
