// Taquet biseauté : talon à gauche taillé en biseau vers la droite, semelle rainurée dessous.
include <../atelier.scad>
difference() {
  profil_xz([[0,0],[60,0],[60,15],[30,15],[18,45],[0,45]], 35);
  translate([40, -e, -e]) cube([10, 35 + 2 * e, 6 + e]);
}
