// Bloc d'appui : deux rainures en croix sur le dessus.
include <../atelier.scad>
difference() {
  cube([60, 45, 30]);
  translate([15, -e, 18]) cube([12, 45 + 2 * e, 12 + e]);
  translate([-e, 26, 24]) cube([60 + 2 * e, 10, 6 + e]);
}
