// Bloc d'appui : deux rainures en croix sur le dessus.
include <../atelier.scad>
difference() {
  cube([60, 45, 30]);
  translate([15, -e, 20]) cube([12, 45 + 2 * e, 10 + e]);
  translate([-e, 26, 22]) cube([60 + 2 * e, 10, 8 + e]);
}
