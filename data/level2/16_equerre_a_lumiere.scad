// Équerre à lumières : lumière fermée dans la semelle, fenêtre dans l'aile arrière,
// décalées l'une à droite, l'autre à gauche.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 50, 12]);
    translate([0, 40, 0]) cube([60, 10, 40]);
  }
  translate([36, 8, -e]) cube([12, 22, 12 + 2 * e]);
  translate([10, 40 - e, 22]) cube([16, 10 + 2 * e, 10]);
}
