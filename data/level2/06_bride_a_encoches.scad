// Bride à encoches : deux encoches de fixation décalées, feuillure avant.
include <../atelier.scad>
difference() {
  cube([60, 45, 15]);
  translate([-e, 10, -e]) cube([12 + e, 12, 15 + 2 * e]);
  translate([48, 25, -e]) cube([12 + e, 12, 15 + 2 * e]);
  translate([-e, -e, 9]) cube([60 + 2 * e, 8 + e, 6 + e]);
}
