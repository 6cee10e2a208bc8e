// Patin : plaque avec deux rebords d'équerre, à gauche et à l'arrière, percée d'un trou
// carré au milieu.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 45, 10]);
    cube([10, 45, 30]);
    translate([0, 35, 0]) cube([60, 10, 20]);
  }
  translate([28, 12, -e]) cube([14, 14, 10 + 2 * e]);
}
