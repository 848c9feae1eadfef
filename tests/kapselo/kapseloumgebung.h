#pragma once
// A scratch world for Kapselo's windows: its own home and program folder, a drive table
// of one fixed disk, the settings folder, scripted message boxes and a source folder
// ".../Daten/Briefe/" with four letters and a subfolder beside a target ".../Sicherung".
#include "dialoge.h"
#include "kapselofixture.h"
#include "plattform.h"
#include "programm.h"
#include "sicherung/zustand.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

struct KapseloUmgebung {
    QString d = KapseloFixture::ordner();
    QString home = d + QStringLiteral("home/");
    QString prog = d + QStringLiteral("programm/");
    QString quelle = d + QStringLiteral("Daten/Briefe/");
    QString sicherung = d + QStringLiteral("Sicherung");
    QString ziel = sicherung + QStringLiteral("/Briefe/");
    Zustand zustand{home + QStringLiteral("Kapselo/"), prog};

    KapseloUmgebung()
    {
        GELINGT(QDir().mkpath(home + QStringLiteral("Kapselo")) && QDir().mkpath(prog) && QDir().mkpath(sicherung));
        for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
            dateiSchreiben(quelle + QLatin1String(n), QByteArray("Brief ") + n);
        dateiSchreiben(quelle + QStringLiteral("2024/e.txt"), "Brief e");
        qputenv("HOME", home.toLocal8Bit());
        Plattform::setzeProgrammOrdner(prog);
        Plattform::setzeLaufwerksQuelle([] {
            return QList<Plattform::Laufwerk>{{QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")}};
        });
        Programm::anmelden({QStringLiteral("Kapselo"), QStringLiteral(KAPSELO_VERSION), {}, {}});
        Dialoge::skriptStarten();
    }
    ~KapseloUmgebung()
    {
        Dialoge::skriptBeenden();
        Plattform::setzeLaufwerksQuelle(nullptr);
        Plattform::setzeProgrammOrdner(QString());
    }
    // A job n of this world: the whole source folder, or the listed letters a to d.
    void auftrag(int nr, bool komplett, const QStringList& namen = {"a.txt", "b.txt", "c.txt", "d.txt"})
    {
        QString meldung;
        GELINGT(zustand.dateien.auftragSchreiben(
            nr, {quelle, sicherung + QStringLiteral("/Briefe"), sicherung, komplett}, namen, &meldung));
    }
    // The questions asked so far as "title: text".
    static QStringList fragen()
    {
        QStringList t;
        for (const auto& f : Dialoge::skript().protokoll)
            t << f.titel + QStringLiteral(": ") + f.text;
        return t;
    }
    static QString letzteFrage() { return fragen().value(fragen().size() - 1); }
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
