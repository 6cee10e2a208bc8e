// Outils communs aux pièces des niveaux de TAV.
// Repère de CAO : X vers la droite, Y vers l'arrière (la face avant regarde -Y),
// Z vers le haut. Cotes en millimètres.

// Profil dessiné dans le plan (Y, Z), extrudé le long de X de 0 à longueur.
module profil_yz(points, longueur) {
  rotate([90, 0, 90]) linear_extrude(longueur) polygon(points);
}

// Profil dessiné dans le plan (X, Z), extrudé le long de Y de 0 à profondeur.
module profil_xz(points, profondeur) {
  translate([0, profondeur, 0]) rotate([90, 0, 0]) linear_extrude(profondeur) polygon(points);
}

// Contour vu de dessus dans le plan (X, Y), extrudé le long de Z de 0 à hauteur.
module contour_xy(points, hauteur) {
  linear_extrude(hauteur) polygon(points);
}

// Une découpe déborde un peu de la pièce, pour que les faces ne se confondent pas.
e = 1;
