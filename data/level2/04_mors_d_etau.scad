// Mors d'étau : rainure sur la face avant, feuillure en haut à l'arrière.
include <../atelier.scad>
difference() {
  cube([60, 20, 30]);
  translate([-e, -e, 12]) cube([60 + 2 * e, 5 + e, 6]);
  translate([-e, 12, 22]) cube([60 + 2 * e, 8 + e, 8 + e]);
}
