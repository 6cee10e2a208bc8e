// Butée chanfreinée : grand chanfrein sur l'arête avant du dessus, entaille arrière droite,
// rainure dessous de gauche à droite.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[40,0],[40,30],[15,30],[0,15]], 50);
  translate([30, 25, -e]) cube([20 + e, 15 + e, 15 + e]);
  translate([-e, 8, -e]) cube([50 + 2 * e, 10, 6 + e]);
}
