// Coulisseau à queue d'aronde : semelle, queue d'aronde mâle arrêtée avant l'arrière.
include <../atelier.scad>
union() {
  cube([60, 45, 12]);
  translate([0, 0, 0]) profil_xz([[14,12],[40,12],[46,28],[8,28]], 32);
}
