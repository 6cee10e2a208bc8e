// Plaque de butée : encoches borgnes aux quatre côtés, deux dessus (à gauche et à
// l'arrière), deux dessous (à droite et à l'avant).
include <../atelier.scad>
difference() {
  cube([60, 45, 16]);
  translate([-e, 16, 8]) cube([12 + e, 13, 8 + e]);
  translate([48, 16, -e]) cube([12 + e, 13, 8 + e]);
  translate([22, -e, -e]) cube([16, 10 + e, 8 + e]);
  translate([22, 35, 8]) cube([16, 10 + e, 8 + e]);
}
