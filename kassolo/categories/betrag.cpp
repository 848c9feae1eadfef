#include "anmeldung.h"

void BetragDialogeAnmelden() {}
