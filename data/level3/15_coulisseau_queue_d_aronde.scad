// Coulisseau à queue d'aronde : semelle, queue d'aronde mâle arrêtée avant l'arrière,
// feuillure sous l'arête arrière.
include <../atelier.scad>
difference() {
  union() {
    cube([60, 45, 12]);
    profil_xz([[14,12],[40,12],[46,28],[8,28]], 32);
  }
  translate([-e, 37, -e]) cube([60 + 2 * e, 8 + e, 6 + e]);
}
