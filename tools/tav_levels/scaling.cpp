#include "tools/tav_levels/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

// Rounding may add up to one unit to a size. A closed solid has a size in every view, of
// whatever unit: only a size of zero gives no limit.
double Fit(double room, double size) { return size > 0 ? (room - 1.0) / size : HUGE_VAL; }

// Down, so the fit still holds, to hundredths from 0.1 upwards as always, and below to
// three significant digits: a fixed hundredth would make the scale of a model above 6 000
// units 0 and draw one of 3 000 at half its size.
double RoundScaleDown(double scale) {
  const double steps = scale >= 0.1 ? 100.0 : std::pow(10.0, 2 - std::floor(std::log10(scale)));
  return std::floor(scale * steps) / steps;
}

}  // namespace

double ChooseScale(const Mesh& mesh) {
  double scale = HUGE_VAL;
  for (int d = 1; d <= DrawingsPerObject; ++d) {
    const ViewSpec& view = ViewOfDrawing(d);
    double width = 0, height = 0;
    ProjectedSize(mesh, view, width, height);
    scale = std::min(scale, Fit(view.perspective ? PerspectiveFitWidth : ViewFitWidth, width));
    scale = std::min(scale, Fit(view.perspective ? PerspectiveFitHeight : ViewFitHeight, height));
  }
  return RoundScaleDown(scale);
}

bool ThickEnough(const Mesh& mesh, double scale, std::string& problem) {
  Vec3 low, high;
  MeshBounds(mesh, low, high);
  const double sizes[3] = {high.x - low.x, high.y - low.y, high.z - low.z};
  const char* const names[3] = {"largeur", "profondeur", "hauteur"};
  for (int k = 0; k < 3; ++k) {
    if (sizes[k] * scale >= 0.5) continue;
    char text[160];
    std::snprintf(text, sizeof text,
                  "modèle trop mince : %s de %.2g unité une fois mis à l'échelle, ses vues seraient plates", names[k],
                  sizes[k] * scale);
    problem = text;
    return false;
  }
  return true;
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
