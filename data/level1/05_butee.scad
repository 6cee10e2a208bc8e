// Butée : bloc entaillé au coin avant droit du dessus.
include <../atelier.scad>
difference() {
  cube([40, 50, 34]);
  translate([20, -e, 17]) cube([20 + e, 24 + e, 17 + e]);
}
