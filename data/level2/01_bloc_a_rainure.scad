// Bloc à rainure : rainure décalée sur le dessus, feuillure en bas à droite.
include <../atelier.scad>
difference() {
  cube([52, 40, 36]);
  translate([16, -e, 24]) cube([16, 40 + 2 * e, 12 + e]);
  translate([40, -e, -e]) cube([12 + e, 40 + 2 * e, 10 + e]);
}
