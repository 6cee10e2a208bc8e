// Palier symétrique : berceau demi-cylindrique, encoche de graissage borgne à l'avant,
// rainure dessous ouverte à droite.
include <../atelier.scad>
$fn = 32;
difference() {
  cube([60, 36, 36]);
  translate([30, -e, 36]) rotate([-90, 0, 0]) cylinder(r = 14, h = 36 + 2 * e);
  translate([4, -e, 24]) cube([8, 12 + e, 12 + e]);
  translate([35, 13, -e]) cube([25 + e, 10, 6 + e]);
}
