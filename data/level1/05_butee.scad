// Butée : bloc entaillé au coin avant droit du dessus.
include <../atelier.scad>
difference() {
  cube([50, 40, 30]);
  translate([25, -e, 15]) cube([25 + e, 20 + e, 15 + e]);
}
