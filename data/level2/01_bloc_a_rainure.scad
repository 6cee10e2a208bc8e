// Bloc à rainure : rainure décalée sur le dessus, feuillure en bas à droite.
include <../atelier.scad>
difference() {
  cube([60, 40, 30]);
  translate([18, -e, 18]) cube([16, 40 + 2 * e, 12 + e]);
  translate([48, -e, -e]) cube([12 + e, 40 + 2 * e, 10 + e]);
}
