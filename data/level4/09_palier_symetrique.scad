// Palier symétrique : berceau demi-cylindrique, encoche de graissage borgne à l'avant,
// rainure dessous ouverte à droite.
include <../atelier.scad>
$fn = 48;
difference() {
  cube([60, 44, 36]);
  translate([30, -e, 36]) rotate([-90, 0, 0]) cylinder(r = 14, h = 44 + 2 * e);
  translate([4, -e, 28]) cube([8, 12 + e, 8 + e]);
  translate([35, 18, -e]) cube([25 + e, 12, 6 + e]);
}
