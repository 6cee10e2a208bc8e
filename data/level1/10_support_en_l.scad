// Support en L : plaque épaisse en L vue de dessus.
include <../atelier.scad>
difference() {
  cube([60, 45, 25]);
  translate([30, 20, -e]) cube([30 + e, 25 + e, 25 + 2 * e]);
}
