// One scale per object, so that all eight drawings fit their frames with a margin, and
// the model's coordinates snapped to whole drawing units after scaling, so that the views
// share their widths, heights and depths exactly.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_levels/mesh.h"

constexpr double FrameMargin = 3.0;  // drawing units left free on every side

// The largest drawing that fits every frame a view is shown in (thumbnail 80 x 74 at
// factor 1, place 110 x 105 at 1.5), and the perspective frame (168 x 166 at 2).
constexpr double ViewFitWidth = 110.0 / 1.5 - 2 * FrameMargin;
constexpr double ViewFitHeight = 74.0 - 2 * FrameMargin < 105.0 / 1.5 - 2 * FrameMargin ? 74.0 - 2 * FrameMargin
                                                                                          : 105.0 / 1.5 - 2 * FrameMargin;
constexpr double PerspectiveFitWidth = 168.0 / 2 - 2 * FrameMargin;
constexpr double PerspectiveFitHeight = 166.0 / 2 - 2 * FrameMargin;

double ChooseScale(const Mesh& mesh);

// A model so thin in one direction that, scaled, it measures under half a unit there: its
// coordinates snap together and its views come out flat. problem then says which size.
bool ThickEnough(const Mesh& mesh, double scale, std::string& problem);

// placed: the mesh moved to its lowest corner and scaled; snapped: the same vertices with
// every coordinate rounded to a whole unit (equal coordinates stay equal).
void PlaceMesh(const Mesh& mesh, double scale, Mesh& placed, std::vector<Vec3>& snapped);
