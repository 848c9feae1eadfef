#pragma once
// A scratch world for Scribolo: the suite's test environment with the shipped address
// database beside the program, Scribolo's state reset, and a frame opened on demand whose
// prints go into a PDF file.
#include "dokument/global.h"
#include "dokument/startlogik.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"
#include "seitenmaler.h"
#include "shell/frmmdichild.h"
#include "shell/frmmdiparent.h"
#include "textsteuerung.h"

#include <QApplication>
#include <QPointer>

struct ScriboloUmgebung : SuitenUmgebung {
    QPointer<frmMDIParent> rahmen;
    QString druckPdf;

    explicit ScriboloUmgebung(bool portabel = false)
        : SuitenUmgebung(QString(), {QStringLiteral("address50.adr")}, portabel)
    {
        Global::zuruecksetzen();
        Programm::anmelden({QStringLiteral("Scribolo"), QStringLiteral(SCRIBOLO_VERSION), {}, {}});
        druckPdf = home + QStringLiteral("druck.pdf");
        Seitenmaler::setDruckZiel(druckPdf);
        frmMDIParent::druckDialogHook = [](QPrinter&) { return true; };
    }
    ~ScriboloUmgebung()
    {
        if (rahmen) {
            for (frmMDIChild* f : rahmen->dokumente())
                f->schliessenOhneFrage();
            delete rahmen;
        }
        frmMDIParent::druckDialogHook = nullptr;
        Seitenmaler::setDruckZiel(QString());
        Global::zuruecksetzen();
    }

    QString briefOrdner() const { return home + QStringLiteral("ZK-Posmaro/"); }

    // The start as the program runs it, then the frame with its first activation.
    frmMDIParent* starten(const QStringList& argumente = {})
    {
        const Startlogik::Ergebnis e = Startlogik::starten(prog, home);
        if (!e.datenbankGefunden)
            return nullptr;
        rahmen = new frmMDIParent(argumente);
        rahmen->resize(900, 700);
        rahmen->show();
        if (!QTest::qWaitForWindowExposed(rahmen))
            return nullptr;
        rahmen->Form_Activate();
        QCoreApplication::processEvents();
        return rahmen;
    }

    QStringList titel() const
    {
        QStringList t;
        for (frmMDIChild* f : rahmen->dokumente())
            t << f->windowTitle();
        return t;
    }
};
