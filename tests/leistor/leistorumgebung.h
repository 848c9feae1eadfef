#pragma once
// A scratch world for Leistor's windows: a home folder, a program folder with the
// shipped pictures of the build, scripted message boxes, an injected list of optical
// drives, recorded starts, opens and program ends, and the autostart folder below the
// scratch home. Each test makes its own and gets the run started on it.
#include "bar/frmleiste.h"
#include "bar/leistenknopf.h"
#include "bar/leistenlauf.h"
#include "leistordateien.h"

#include "cdlaufwerk.h"
#include "dialoge.h"
#include "leiste/autostart.h"
#include "plattform.h"
#include "testrahmen.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>
#include <memory>

struct LeistorUmgebung {
    QString home; // with "/"
    QString prog; // with "/"
    QString daten;
    int beendet = 0;
    QStringList ausgefuehrt; // "<program>|<folder>"
    QStringList geoeffnet;
    std::unique_ptr<Leistenlauf> lauf;

    explicit LeistorUmgebung(const QStringList& cdLaufwerke = {})
    {
        const QString w = Testrahmen::neuerOrdner();
        home = w + QStringLiteral("/home/");
        prog = w + QStringLiteral("/programm/");
        daten = home + QStringLiteral("ZK-Kassolo/");
        QDir().mkpath(home);
        QDir().mkpath(prog + QStringLiteral("Icons"));
        const QDir gebaut(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Icons"));
        for (const QString& name : gebaut.entryList(QDir::Files))
            QFile::copy(gebaut.filePath(name), prog + QStringLiteral("Icons/") + name);
        qputenv("HOME", home.toLocal8Bit());
        Plattform::setzeProgrammOrdner(prog);
        Autostart::setzeKonfigOrdner(home + QStringLiteral(".config"));
        CdLaufwerk::setzeListenQuelle([cdLaufwerke] { return cdLaufwerke; });
        Plattform::setzeAusfuehrenHook([this](const QString& pfad, const QString& ordner) {
            ausgefuehrt << pfad + QLatin1Char('|') + ordner;
            return true;
        });
        Plattform::setzeOeffnenHook([this](const QString& ziel) {
            geoeffnet << ziel;
            return true;
        });
        Plattform::gBeendenHook = [this] { ++beendet; };
        Dialoge::skriptStarten();
    }
    ~LeistorUmgebung()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmEdit"))
                delete w;
        lauf.reset();
        Plattform::gBeendenHook = nullptr;
        Dialoge::skriptBeenden();
        Plattform::setzeAusfuehrenHook(nullptr);
        Plattform::setzeOeffnenHook(nullptr);
        CdLaufwerk::setzeListenQuelle(nullptr);
        Autostart::setzeKonfigOrdner(QString());
        Plattform::setzeProgrammOrdner(QString());
    }
    LeistorUmgebung(const LeistorUmgebung&) = delete;
    LeistorUmgebung& operator=(const LeistorUmgebung&) = delete;

    // Starts the run as the program does, installed; false when it could not start.
    bool starten()
    {
        lauf = std::make_unique<Leistenlauf>();
        QString meldung;
        const bool ok = lauf->starten(prog, home, false, &meldung);
        if (!ok)
            qWarning("%s", qPrintable(meldung));
        return ok;
    }
    frmLeiste& leiste() { return lauf->leisteInGebrauch(); }
    QStringList meldungen() const
    {
        QStringList texte;
        for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
            texte << f.text;
        return texte;
    }
};

// Works the next modal window from inside its own event loop.
inline void imNaechstenDialog(std::function<void(QWidget*)> schritt)
{
    QTimer::singleShot(0, [schritt] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            imNaechstenDialog(schritt);
            return;
        }
        schritt(w);
    });
}
