// Équerre renforcée : semelle, aile arrière et gousset décalé à gauche, aile fendue à
// droite depuis le haut.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 40, 10]);
    translate([0, 30, 0]) cube([60, 10, 45]);
    translate([15, 0, 0]) rotate([90, 0, 90]) linear_extrude(10) polygon([[0,10],[30,10],[30,45]]);
  }
  translate([38, 30 - e, 25]) cube([12, 10 + 2 * e, 20 + e]);
}
