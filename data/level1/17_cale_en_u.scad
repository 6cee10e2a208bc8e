// Cale en U : fond épais, ailes avant et arrière de hauteurs différentes.
include <../atelier.scad>
difference() {
  cube([55, 45, 35]);
  translate([-e, 12, 15]) cube([55 + 2 * e, 20, 20 + e]);
  translate([-e, 32, 25]) cube([55 + 2 * e, 13 + e, 10 + e]);
}
