#pragma once
// A scratch world for Leistor's windows: the suite's test environment with the shipped
// pictures of the build beside the program, an injected list of optical drives, recorded
// runs and opens, and the autostart folder below the scratch home. Each test makes its
// own and gets the run started on it.
#include "mainwindow/frmleiste.h"
#include "mainwindow/leistenknopf.h"
#include "mainwindow/leistenlauf.h"
#include "gemeinsam/dateien.h"

#include "dateien/cdlaufwerk.h"
#include "gemeinsam/suitenumgebung.h"
#include "leiste/autostart.h"

#include <memory>

struct LeistorUmgebung : SuitenUmgebung {
    QString daten;
    QStringList ausgefuehrt; // "<program>|<folder>"
    QStringList geoeffnet;
    std::unique_ptr<leistor::Leistenlauf> lauf;

    explicit LeistorUmgebung(const QStringList& cdLaufwerke = {}) : SuitenUmgebung(QString(), {})
    {
        daten = home + QStringLiteral("ZK-Kassolo/");
        QDir().mkpath(prog + QStringLiteral("Icons"));
        const QDir gebaut(ausDemBuild(QString(), QStringLiteral("Icons")));
        for (const QString& name : gebaut.entryList(QDir::Files))
            QFile::copy(gebaut.filePath(name), prog + QStringLiteral("Icons/") + name);
        leistor::Autostart::setzeKonfigOrdner(home + QStringLiteral(".config"));
        CdLaufwerk::setzeListenQuelle([cdLaufwerke] { return cdLaufwerke; });
        Plattform::setzeAusfuehrenHook([this](const QString& pfad, const QString& ordner) {
            ausgefuehrt << pfad + QLatin1Char('|') + ordner;
            return true;
        });
        Plattform::setzeOeffnenHook([this](const QString& ziel) {
            geoeffnet << ziel;
            return true;
        });
    }
    ~LeistorUmgebung()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmEdit"))
                delete w;
        lauf.reset();
        Plattform::setzeAusfuehrenHook(nullptr);
        Plattform::setzeOeffnenHook(nullptr);
        CdLaufwerk::setzeListenQuelle(nullptr);
        leistor::Autostart::setzeKonfigOrdner(QString());
    }
    LeistorUmgebung(const LeistorUmgebung&) = delete;
    LeistorUmgebung& operator=(const LeistorUmgebung&) = delete;

    // Starts the run as the program does, installed; false when it could not start.
    bool starten()
    {
        lauf = std::make_unique<leistor::Leistenlauf>();
        QString meldung;
        const bool ok = lauf->starten(prog, home, false, &meldung);
        if (!ok)
            qWarning("%s", qPrintable(meldung));
        return ok;
    }
    leistor::frmLeiste& leiste() { return lauf->leisteInGebrauch(); }
    QStringList meldungen() const
    {
        QStringList texte;
        for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
            texte << f.text;
        return texte;
    }
};
