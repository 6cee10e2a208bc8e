// Marche double : escalier montant vers la gauche.
include <../atelier.scad>
profil_xz([[0,0],[60,0],[60,15],[40,15],[40,30],[20,30],[20,45],[0,45]], 26);
