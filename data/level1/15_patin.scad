// Patin : plaque avec deux rebords d'équerre, à gauche et à l'arrière.
include <../atelier.scad>
union() {
  cube([60, 45, 10]);
  cube([10, 45, 30]);
  translate([0, 35, 0]) cube([60, 10, 20]);
}
