// Cale à gradins : trois marches montant vers l'arrière.
include <../atelier.scad>
profil_yz([[0,0],[54,0],[54,42],[36,42],[36,28],[18,28],[18,14],[0,14]], 60);
