// Bloc chanfreiné : chanfreins à 45 degrés sur l'arête avant et sur l'arête droite du
// dessus, qui se rencontrent en onglet ; gradin arrière à gauche.
include <../atelier.scad>
difference() {
  intersection() {
    profil_yz([[0,0],[44,0],[44,24],[10,24],[0,14]], 60);
    profil_xz([[0,0],[60,0],[60,14],[50,24],[0,24]], 44);
  }
  translate([-e, 30, 14]) cube([22 + e, 14 + e, 10 + e]);
}
