// The first name a learning platform knows of the pupil, put in the name box for the
// pupil to confirm or correct.
#pragma once

#include <string>

// "Nom, Prénom" (UTF-8) gives "Prénom": what follows the first comma, or the whole text
// when it has none, without the blanks around it.
std::string FirstNameOf(const std::string& studentName);

// Types the first name the platform gives, if any, into the keyboard buffer as the pupil
// would type it, so that the name box takes it by its own rules.
void PrefillFirstName();
