// Taquet à lumière : lumière ouverte vers l'arrière, gradin sur l'avant.
include <../atelier.scad>
difference() {
  cube([60, 45, 20]);
  translate([22, 20, -e]) cube([12, 25 + e, 20 + 2 * e]);
  translate([-e, -e, 10]) cube([60 + 2 * e, 12 + e, 10 + e]);
}
