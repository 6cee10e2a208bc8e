#include "tools/tav_levels/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string TemporaryName(const std::string& path) { return path + ".tmp"; }

bool ReplaceWithTemporary(const std::string& path, std::string& problem) {
  if (std::rename(TemporaryName(path).c_str(), path.c_str()) == 0) return true;
  problem = "impossible de remplacer " + path + " (" + std::strerror(errno) + ")";
  std::remove(TemporaryName(path).c_str());
  return false;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& problem) {
  const std::string temporary = TemporaryName(path);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    problem = "impossible de créer " + temporary + " (" + std::strerror(errno) + ")";
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int error = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    problem = "écriture de " + temporary + " impossible (" + std::strerror(written ? errno : error) + ")";
    std::remove(temporary.c_str());
    return false;
  }
  return ReplaceWithTemporary(path, problem);
}
