#pragma once
// A scratch world for the shopping list's windows: the suite's environment with the
// template in the program folder, the list's own settings store in the scratch home, and
// a main window of either edition on a list of the test's articles.
#include "artikel/einkaufsliste.h"
#include "mainwindow/frmwarlino.h"
#include "mainwindow/startorte.h"
#include "gemeinsam/suitenumgebung.h"
#include "listenfixture.h"

#include <QSettings>
#include <memory>

struct WarlinoUmgebung : SuitenUmgebung {
    explicit WarlinoUmgebung(bool portabel = false)
        : SuitenUmgebung(QString(), {QStringLiteral("Warlino.zkx")}, portabel)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + QStringLiteral(".config"));
        Programm::anmelden({QStringLiteral("Warlino-Plus"), QStringLiteral("1.0"), QStringLiteral("Warlino"), {}});
    }
    Startorte::Orte orte() const { return Startorte::ermitteln(prog, home, Plattform::laufwerke()); }
};

// A main window on a list of the given articles, shown and activated.
struct Hauptfenster {
    Einkaufsliste liste;
    std::unique_ptr<frmWarlino> f;

    Hauptfenster(const WarlinoUmgebung& u, const QList<Probeartikel>& artikel,
                 Artikeldatenbank::Edition edition = Artikeldatenbank::Edition::Plus, const QStringList& weitere = {})
    {
        QString meldung;
        GELINGT(liste.oeffnen(probeListe(artikel, weitere), &meldung));
        f = std::make_unique<frmWarlino>(liste, u.orte(), edition);
        f->show();
        GELINGT(QTest::qWaitForWindowExposed(f.get()));
        QCoreApplication::processEvents();
    }
    // The article names of the grid, top down: "A B C".
    QString zeilen() const
    {
        QStringList n;
        for (int z = 0; z < liste.artikel()->recordCount(); ++z)
            n << liste.artikel()->value(z, Artikeldatenbank::Artikel).toString();
        return n.join(QLatin1Char(' '));
    }
    int zeileVon(const QString& artikel) const
    {
        for (int z = 0; z < liste.artikel()->recordCount(); ++z)
            if (liste.artikel()->value(z, Artikeldatenbank::Artikel).toString() == artikel)
                return z;
        return -1;
    }
};
