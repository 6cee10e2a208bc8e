// Bloc en té : semelle et âme verticale plus courte que la semelle.
include <../atelier.scad>
union() {
  cube([66, 30, 12]);
  translate([0, 8, 0]) cube([48, 12, 44]);
}
