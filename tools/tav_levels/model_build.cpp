/*
 * Turns one STL file into the bytes of one record: its triangles are welded into a mesh, the mesh
 * becomes a record, and the record is encoded, decoded and checked. The level grows only after
 * that last check, so a failure at any stage leaves it unchanged.
 */
#include "tools/tav_levels/model_build.h"

#include "objects/level_file.h"
#include "platform/files.h"
#include "tools/tav_levels/level_checks.h"
#include "tools/tav_levels/mesh.h"
#include "tools/tav_levels/record_builder.h"
#include "tools/tav_levels/stl_reader.h"

namespace {

// Checked as decoded from its bytes: what the program will read, not what was built.
bool CheckedRecord(const ObjectRecordType& record, std::string& level, std::vector<std::string>& problems) {
  std::string encoded(RecordBytes, '\0');
  EncodeObjectRecord(record, reinterpret_cast<uint8_t*>(encoded.data()));
  ObjectRecordType stored;
  DecodeObjectRecord(reinterpret_cast<const uint8_t*>(encoded.data()), stored);
  // The caller's list may already hold messages, so only growth of the list counts as a failure.
  const size_t before = problems.size();
  CheckRecordContent(stored, problems);
  if (problems.size() == before) level += encoded;
  return problems.size() == before;
}

}  // namespace

bool BuildModelRecord(const std::string& path, std::string& level, std::vector<std::string>& problems) {
  std::vector<StlTriangle> triangles;
  Mesh mesh;
  ObjectRecordType record;
  std::string problem;
  // The first step that fails stops the chain, and problem holds its reason.
  if (!ReadStl(path, triangles, problem) || !BuildMesh(triangles, mesh, problem) ||
      !BuildObjectRecord(mesh, record, problem)) {
    problems.push_back(problem);
    return false;
  }
  return CheckedRecord(record, level, problems);
}
