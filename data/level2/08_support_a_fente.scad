// Support à fente : équerre dont l'aile arrière est fendue depuis le haut.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 40, 10]);
    translate([0, 30, 0]) cube([60, 10, 45]);
  }
  translate([18, 30 - e, 25]) cube([14, 10 + 2 * e, 20 + e]);
}
