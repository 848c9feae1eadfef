#include "anmeldung.h"

void KontoPflegeAnmelden() {}
