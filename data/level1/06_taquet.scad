// Taquet : talon haut à gauche, semelle à droite.
include <../atelier.scad>
profil_xz([[0,0],[55,0],[55,20],[20,20],[20,45],[0,45]], 30);
