#include "tools/tav_levels/scaling.h"

#include <algorithm>
#include <cmath>

#include "tools/tav_levels/projection.h"

namespace {

void ProjectedSize(const Mesh& mesh, const ViewSpec& view, double& width, double& height) {
  Vec2 low = Project(view, mesh.vertices[0]), high = low;
  for (const Vec3& p : mesh.vertices) {
    const Vec2 q = Project(view, p);
    low = {std::min(low.x, q.x), std::min(low.y, q.y)};
    high = {std::max(high.x, q.x), std::max(high.y, q.y)};
  }
  width = high.x - low.x;
  height = high.y - low.y;
}

// Rounding may add up to one unit to a size.
double Fit(double room, double size) { return size > 1e-9 ? (room - 1.0) / size : 1e9; }

}  // namespace

double ChooseScale(const Mesh& mesh) {
  double scale = 1e9;
  for (int d = 1; d <= DrawingsPerObject; ++d) {
    const ViewSpec& view = ViewOfDrawing(d);
    double width = 0, height = 0;
    ProjectedSize(mesh, view, width, height);
    scale = std::min(scale, Fit(view.perspective ? PerspectiveFitWidth : ViewFitWidth, width));
    scale = std::min(scale, Fit(view.perspective ? PerspectiveFitHeight : ViewFitHeight, height));
  }
  return std::floor(scale * 100) / 100;
}

void PlaceMesh(const Mesh& mesh, double scale, Mesh& placed, std::vector<Vec3>& snapped) {
  Vec3 low, high;
  MeshBounds(mesh, low, high);
  placed = mesh;
  snapped.clear();
  for (Vec3& p : placed.vertices) {
    p = (p - low) * scale;
    snapped.push_back({std::round(p.x), std::round(p.y), std::round(p.z)});
  }
}
