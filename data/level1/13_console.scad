// Console : aile verticale à gauche, bras horizontal et talon à l'avant.
include <../atelier.scad>
union() {
  cube([12, 40, 50]);
  translate([0, 0, 30]) cube([55, 40, 12]);
  translate([0, 0, 0]) cube([30, 15, 30]);
}
