// Bloc en té : semelle et âme verticale plus courte que la semelle.
include <../atelier.scad>
union() {
  cube([60, 40, 12]);
  translate([0, 10, 0]) cube([45, 12, 40]);
}
