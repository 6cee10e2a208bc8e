// Support à nervure : équerre raidie par une nervure droite au milieu de la semelle.
include <../atelier.scad>
union() {
  cube([60, 44, 10]);
  translate([0, 34, 0]) cube([60, 10, 38]);
  translate([26, 0, 0]) cube([8, 34, 24]);
}
