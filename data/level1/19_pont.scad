// Pont : passage ouvert de l'avant à l'arrière, pied gauche plus large et plus haut que
// le pied droit.
include <../atelier.scad>
profil_xz([[0,0],[26,0],[26,16],[56,16],[56,0],[66,0],[66,22],[56,22],[56,30],[0,30]], 24);
