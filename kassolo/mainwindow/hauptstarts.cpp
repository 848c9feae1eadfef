#include "hauptstarts.h"

#include "frmmain.h"

void Hauptstarts::verbrauch() {}
void Hauptstarts::textverarbeitung() {}
void Hauptstarts::brief() {}
void Hauptstarts::warlino(frmMain*) {}
void Hauptstarts::rechner() {}
void Hauptstarts::leistor() {}
void Hauptstarts::hilfe(const QString&) {}
void Hauptstarts::SicherungBeimBeenden(frmMain*) {}
