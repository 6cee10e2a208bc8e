// Équerre à gousset et rainure : semelle à rainure borgne dessous ouverte à l'avant,
// aile arrière percée au-dessus de la rainure, gousset décalé à droite.
include <../atelier.scad>
$fn = 32;
difference() {
  union() {
    cube([64, 42, 12]);
    translate([0, 32, 0]) cube([64, 10, 46]);
    translate([40, 0, 0]) profil_yz([[6,12],[32,12],[32,38]], 10);
  }
  translate([14, -e, -e]) cube([14, 26 + e, 6 + e]);
  translate([21, 32 - e, 30]) rotate([-90, 0, 0]) cylinder(r = 7, h = 10 + 2 * e);
}
