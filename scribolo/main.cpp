// Scribolo, the suite's word processor.
#include "oberflaeche/dialoge.h"
#include "dokument/startlogik.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "mainwindow/frmmdiparent.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, {QStringLiteral("Scribolo"), QStringLiteral(SCRIBOLO_VERSION), {}, {}}, [] {
        const scribolo::Startlogik::Ergebnis e =
            scribolo::Startlogik::starten(Plattform::programmOrdner(), Plattform::homeOrdner());
        // Without an address database the letters have nothing to work on: the program
        // says where it looked, or why the file there cannot be used, and ends before any
        // window opens.
        if (!e.datenbankGefunden) {
            Dialoge::meldung(nullptr, e.meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, e.titel);
            Programm::beenden();
            return;
        }
        auto* rahmen = new scribolo::frmMDIParent(e.ablage, QCoreApplication::arguments().mid(1));
        rahmen->showMaximized();
    });
}
