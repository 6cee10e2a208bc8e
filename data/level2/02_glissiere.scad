// Glissière : rainure en té sur toute la longueur, feuillure arrière dessous.
include <../atelier.scad>
difference() {
  cube([60, 40, 35]);
  translate([20, -e, 25]) cube([14, 40 + 2 * e, 10 + e]);
  translate([12, -e, 13]) cube([30, 40 + 2 * e, 12]);
  translate([-e, 30, -e]) cube([60 + 2 * e, 10 + e, 8 + e]);
}
