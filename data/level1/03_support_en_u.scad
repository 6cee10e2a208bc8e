// Support en U : deux ailes de hauteurs différentes.
include <../atelier.scad>
profil_xz([[0,0],[60,0],[60,25],[45,25],[45,10],[15,10],[15,40],[0,40]], 28);
