// Bloc à rainure en té borgne : rainure en té ouverte à l'avant et en haut, arrêtée avant
// l'arrière ; ses ailes ne se voient qu'en traits cachés sur le dessus.
include <../atelier.scad>
difference() {
  cube([60, 44, 32]);
  translate([24, -e, 22]) cube([12, 30 + e, 10 + e]);
  translate([14, -e, 10]) cube([32, 30 + e, 12]);
}
