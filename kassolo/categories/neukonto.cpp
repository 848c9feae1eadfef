#include "anmeldung.h"

void NeuKontoDialogeAnmelden() {}
