#pragma once
// A scratch world for Kapselo's windows: the suite's environment (its own home and program
// folder, scripted message boxes) with a drive table of one fixed disk, the settings folder
// and a source folder ".../Daten/Briefe/" with four letters and a subfolder beside a target
// ".../Sicherung".
#include "gemeinsam/suitenumgebung.h"
#include "kapselofixture.h"
#include "mainwindow/zustand.h"

struct KapseloUmgebung : SuitenUmgebung {
    explicit KapseloUmgebung(const QString& wurzel = KapseloFixture::ordner())
        : SuitenUmgebung(QString(), {}, false, wurzel.chopped(1)), d(wurzel)
    {
        GELINGT(QDir().mkpath(home + QStringLiteral("Kapselo")) && QDir().mkpath(sicherung));
        for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
            dateiSchreiben(quelle + QLatin1String(n), QByteArray("Brief ") + n);
        dateiSchreiben(quelle + QStringLiteral("2024/e.txt"), "Brief e");
        // Backups go to folders of the one disk; no removable drive is in the way.
        Plattform::setzeLaufwerksQuelle([] {
            return QList<Plattform::Laufwerk>{{QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")}};
        });
        Programm::anmelden({QStringLiteral("Kapselo"), QStringLiteral(KAPSELO_VERSION), {}, {}});
    }

    QString d; // the world's folder, with "/"
    QString quelle = d + QStringLiteral("Daten/Briefe/");
    QString sicherung = d + QStringLiteral("Sicherung");
    QString ziel = sicherung + QStringLiteral("/Briefe/");
    kapselo::Zustand zustand{home + QStringLiteral("Kapselo/"), prog};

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
