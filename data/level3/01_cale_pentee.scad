// Cale pentée : rampe montant vers l'arrière, palier plat en haut.
include <../atelier.scad>
profil_yz([[0,0],[50,0],[50,35],[38,35],[0,12]], 60);
