// Croisillon : croix vue de dessus, bras droit rainuré dessus, bras avant rainuré dessous.
include <../atelier.scad>
difference() {
  union() {
    translate([0, 15, 0]) cube([60, 15, 20]);
    translate([22, 0, 0]) cube([16, 45, 20]);
  }
  translate([45, 19, 14]) cube([15 + e, 7, 6 + e]);
  translate([26, -e, -e]) cube([8, 12 + e, 6 + e]);
}
