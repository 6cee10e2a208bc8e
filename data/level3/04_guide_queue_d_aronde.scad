// Guide à queue d'aronde : rainure en queue d'aronde, chanfrein sous l'arête droite.
include <../atelier.scad>
difference() {
  profil_xz([[0,0],[50,0],[60,10],[60,30],[38,30],[42,16],[16,16],[20,30],[0,30]], 26);
}
