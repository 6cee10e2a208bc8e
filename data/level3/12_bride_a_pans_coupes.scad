// Bride à pans coupés : plaque aux coins avant abattus inégalement, gradin arrière,
// encoche ouverte à l'avant.
include <../atelier.scad>
difference() {
  contour_xy([[12,0],[52,0],[60,8],[60,45],[0,45],[0,12]], 20);
  translate([-e, 30, 10]) cube([60 + 2 * e, 15 + e, 10 + e]);
  translate([26, -e, -e]) cube([12, 16 + e, 20 + 2 * e]);
}
