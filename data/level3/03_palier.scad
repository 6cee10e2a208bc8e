// Palier : corps à berceau demi-cylindrique, semelle à lumière ouverte à droite.
include <../atelier.scad>
$fn = 48;
difference() {
  union() {
    cube([70, 30, 12]);
    translate([15, 0, 0]) cube([40, 30, 40]);
  }
  translate([35, -e, 40]) rotate([-90, 0, 0]) cylinder(r = 13, h = 30 + 2 * e);
  translate([60, 10, -e]) cube([10 + e, 10, 12 + 2 * e]);
}
