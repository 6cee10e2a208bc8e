// Sabot : semelle entre un rebord haut à l'avant et un rebord bas à l'arrière.
include <../atelier.scad>
profil_yz([[0,0],[45,0],[45,20],[37,20],[37,10],[12,10],[12,40],[0,40]], 60);
