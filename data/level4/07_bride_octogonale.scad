// Bride octogonale : rainure borgne dessus ouverte à droite, feuillure dessous à l'avant.
include <../atelier.scad>
difference() {
  contour_xy([[10,0],[50,0],[60,10],[60,35],[50,45],[10,45],[0,35],[0,10]], 18);
  translate([30, 18, 12]) cube([30 + e, 9, 6 + e]);
  translate([15, -e, -e]) cube([30, 10 + e, 6 + e]);
}
