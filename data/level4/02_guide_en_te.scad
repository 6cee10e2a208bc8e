// Guide en té : âme entaillée au bout droit, rainure borgne sous la semelle ouverte à
// l'avant, arrêtée avant l'arrière.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 48, 12]);
    translate([0, 18, 0]) cube([60, 12, 40]);
  }
  translate([45, 18 - e, 28]) cube([15 + e, 12 + 2 * e, 12 + e]);
  translate([24, -e, -e]) cube([12, 24 + e, 6 + e]);
}
