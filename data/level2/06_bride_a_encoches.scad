// Bride à encoches : deux encoches de fixation décalées, feuillure avant.
include <../atelier.scad>
difference() {
  cube([60, 50, 20]);
  translate([-e, 14, -e]) cube([12 + e, 12, 20 + 2 * e]);
  translate([48, 32, -e]) cube([12 + e, 12, 20 + 2 * e]);
  translate([-e, -e, 12]) cube([60 + 2 * e, 8 + e, 8 + e]);
}
