// Équerre à pan coupé : aile arrière au coin gauche abattu à 45 degrés, semelle fendue
// depuis l'avant à droite.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 40, 10]);
    translate([0, 30, 0]) cube([60, 10, 45]);
  }
  translate([0, 35, 45]) rotate([0, 45, 0]) cube([30, 10 + 2 * e, 30], center = true);
  translate([40, -e, -e]) cube([10, 20 + e, 10 + 2 * e]);
}
