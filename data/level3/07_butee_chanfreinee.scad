// Butée chanfreinée : grand chanfrein sur l'arête avant du dessus, entaille arrière droite.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[40,0],[40,30],[15,30],[0,15]], 50);
  translate([30, 25, -e]) cube([20 + e, 15 + e, 15 + e]);
}
