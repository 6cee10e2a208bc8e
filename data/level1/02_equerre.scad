// Équerre : semelle et aile montante à l'arrière.
include <../atelier.scad>
profil_yz([[0,0],[40,0],[40,45],[30,45],[30,10],[0,10]], 60);
