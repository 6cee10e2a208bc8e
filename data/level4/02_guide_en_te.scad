// Guide en té : âme entaillée au bout droit, rainure borgne sous la semelle ouverte à l'arrière.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 40, 12]);
    translate([0, 14, 0]) cube([60, 12, 40]);
  }
  translate([45, 14 - e, 28]) cube([15 + e, 12 + 2 * e, 12 + e]);
  translate([24, 20, -e]) cube([12, 20 + e, 5 + e]);
}
