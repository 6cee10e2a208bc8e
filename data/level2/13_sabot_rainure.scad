// Sabot rainuré : fer en U, rainure longitudinale sous le fond.
include <../atelier.scad>
difference() {
  cube([60, 45, 30]);
  translate([-e, 10, 12]) cube([60 + 2 * e, 25, 18 + e]);
  translate([-e, 15, -e]) cube([60 + 2 * e, 8, 6 + e]);
  translate([45, -e, 20]) cube([15 + e, 10 + 2 * e, 10 + e]);
}
