/*
 * Turns one STL file into an object record, or into the reasons why it cannot be one. BuildModel
 * reads, turns and meshes the facets, then draws the record; a failure before the drawing ends the
 * run with one problem. BuildModelRecord takes the same path with the default orientation and
 * appends the encoded record to a level.
 */
#include "tools/tav_levels/model_build.h"

#include "platform/files.h"
#include "tools/tav_levels/level_checks.h"
#include "tools/tav_levels/mesh.h"
#include "tools/tav_levels/record_builder.h"
#include "tools/tav_levels/stl_reader.h"

namespace {

// An unknown name leaves d as it was.
bool Direction(const std::string& name, Vec3& d) {
  static const char* const Names[6] = {"+x", "-x", "+y", "-y", "+z", "-z"};
  static const Vec3 Axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int k = 0; k < 6; ++k)
    if (name == Names[k]) return d = Axes[k], true;
  return false;
}

// The model turned so that its front faces -Y and its top +Z, the tool's own habit: the
// depth runs away from the front's observer, and across is depth x up, so that the turn
// never mirrors the piece.
void Turn(const ModelOrientation& orientation, std::vector<StlTriangle>& triangles) {
  Vec3 face, top;
  Direction(orientation.face, face);
  Direction(orientation.top, top);
  // With -y and +z, across is (1, 0, 0) and depth (0, 1, 0), so points stay put; with +x and +z,
  // (x, y, z) becomes (y, -x, z).
  const Vec3 depth = face * -1.0, across = Cross(depth, top);
  for (StlTriangle& t : triangles)
    for (Vec3& p : t.v) p = {Dot(p, across), Dot(p, depth), Dot(p, top)};
}

// Checked as decoded from its bytes: what the program will read, not what was built.
void CheckStored(ModelBuild& build) {
  uint8_t encoded[RecordBytes];
  EncodeObjectRecord(build.record, encoded);
  // The decoded copy replaces the built record for whoever reads build next.
  DecodeObjectRecord(encoded, build.record);
  CheckRecordContent(build.record, build.problems);
}

}  // namespace

bool OrientationValid(const ModelOrientation& orientation, std::string& problem) {
  Vec3 face, top;
  if (!Direction(orientation.face, face) || !Direction(orientation.top, top)) {
    problem = "direction inconnue (" + (Direction(orientation.face, face) ? orientation.top : orientation.face) +
              ") : +x, -x, +y, -y, +z ou -z";
    return false;
  }
  // Components are 0, 1 or -1, so the test is exact; the same or opposite directions give 1 or -1.
  if (Dot(face, top) != 0) {
    problem = "la face (" + orientation.face + ") et le dessus (" + orientation.top + ") doivent être à angle droit";
    return false;
  }
  return true;
}

void BuildModel(const std::string& path, const ModelOrientation& orientation, ModelBuild& build) {
  build = ModelBuild{};
  std::vector<StlTriangle> triangles;
  Mesh mesh;
  std::string problem;
  // Turn ignores failed lookups, so the orientation must be validated before it runs.
  if (!OrientationValid(orientation, problem) || !ReadStl(path, triangles, problem)) {
    build.problems.push_back(problem);
    return;
  }
  Turn(orientation, triangles);
  if (!BuildMesh(triangles, mesh, problem)) {
    build.problems.push_back(problem);
    return;
  }
  triangles = {};
  const bool built = BuildObjectRecord(mesh, build.record, build.problems, build.warnings, build.drawn);
  if (built) CheckStored(build);
  build.accepted = build.problems.empty();
}

bool BuildModelRecord(const std::string& path, std::string& level, std::vector<std::string>& problems) {
  ModelBuild build;
  BuildModel(path, ModelOrientation{}, build);
  problems.insert(problems.end(), build.problems.begin(), build.problems.end());
  if (!build.accepted) return false;
  // A refused model has already returned, leaving level untouched.
  const size_t at = level.size();
  level.resize(at + RecordBytes);
  EncodeObjectRecord(build.record, reinterpret_cast<uint8_t*>(level.data() + at));
  return true;
}
