// Entretoise à encoche : encoche traversante ouverte à l'avant, gorge dessous.
include <../atelier.scad>
difference() {
  cube([60, 40, 20]);
  translate([24, -e, -e]) cube([12, 25 + e, 20 + 2 * e]);
  translate([-e, 30, -e]) cube([60 + 2 * e, 6, 5 + e]);
}
