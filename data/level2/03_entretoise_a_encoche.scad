// Entretoise à encoche : encoche traversante ouverte à l'avant, gorge dessous.
include <../atelier.scad>
difference() {
  cube([70, 32, 20]);
  translate([28, -e, -e]) cube([12, 18 + e, 20 + 2 * e]);
  translate([-e, 24, -e]) cube([70 + 2 * e, 8 + e, 6 + e]);
}
