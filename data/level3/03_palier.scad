// Palier : corps alésé de l'avant à l'arrière, dessus arrondi autour de l'alésage,
// semelle à lumière ouverte à droite.
include <../atelier.scad>
$fn = 48;
difference() {
  union() {
    cube([70, 30, 12]);
    translate([15, 0, 0]) cube([40, 30, 26]);
    translate([35, 0, 26]) rotate([-90, 0, 0]) cylinder(r = 20, h = 30);
  }
  translate([35, -e, 26]) rotate([-90, 0, 0]) cylinder(r = 10, h = 30 + 2 * e);
  translate([60, 10, -e]) cube([10 + e, 10, 12 + 2 * e]);
}
