// Rail en Z : aile basse vers l'avant, aile haute plus courte vers l'arrière ; vu de
// droite et vu de gauche, le même Z retourné.
include <../atelier.scad>
profil_yz([[0,0],[24,0],[24,32],[36,32],[36,40],[16,40],[16,8],[0,8]], 60);
