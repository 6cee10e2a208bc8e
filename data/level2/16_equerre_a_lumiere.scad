// Équerre à lumière : semelle fendue depuis l'avant, aile arrière pleine.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 50, 12]);
    translate([0, 40, 0]) cube([60, 10, 40]);
  }
  translate([36, -e, -e]) cube([12, 26 + e, 12 + 2 * e]);
}
