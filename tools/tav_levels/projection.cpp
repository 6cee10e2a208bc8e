#include "tools/tav_levels/projection.h"

#include <cmath>

namespace {

constexpr double Recede = 0.5 * 0.70710678118654752440;  // depths halved, at 45 degrees

const ViewSpec Views[DrawingsPerObject] = {
    {1, 0, "Perspective", {1, Recede, 0}, {0, Recede, 1}, true},
    {2, 2, "Face", {1, 0, 0}, {0, 0, 1}, false},
    {3, 3, "Droite", {0, 1, 0}, {0, 0, 1}, false},
    {4, 4, "Gauche", {0, -1, 0}, {0, 0, 1}, false},
    {5, 5, "Dessus", {1, 0, 0}, {0, 1, 0}, false},
    {6, 6, "Dessous", {1, 0, 0}, {0, -1, 0}, false},
    {7, 7, "Arrière", {-1, 0, 0}, {0, 0, 1}, false},
    {8, 0, "Tournée", {1, -Recede, 0}, {0, -Recede, 1}, true},
};

}  // namespace

const ViewSpec& ViewOfDrawing(int drawing) { return Views[drawing - 1]; }

// Moving along across x up changes neither drawing coordinate, and it points to the
// observer's side for every entry of the table.
Vec3 TowardsObserver(const ViewSpec& view) {
  const Vec3 d = Cross(view.across, view.up);
  return d * (1.0 / Length(d));
}
