#pragma once
// A scratch world for Riduruzid: its own home folder, a program folder with the
// generated template and sound, a drive table, scripted message boxes, recorded program
// starts and a recorded program end.
#include "dialoge.h"
#include "module1.h"
#include "plattform.h"
#include "testrahmen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <functional>

struct VerbrauchUmgebung {
    QString home;
    QString prog;
    int beendet = 0;
    QStringList gestartet;

    explicit VerbrauchUmgebung(bool portabel = false, bool mitVorlage = true)
    {
        const QString wurzel = Testrahmen::neuerOrdner();
        home = wurzel + QStringLiteral("/home/");
        prog = wurzel + QStringLiteral("/programm/Vorazidurazurezezud/");
        QDir().mkpath(home);
        QDir().mkpath(prog);
        for (const char* datei : {"Vorlverbr8.zkx", "click.wav"})
            if (mitVorlage || qstrcmp(datei, "click.wav") == 0)
                QFile::copy(vorlage(QLatin1String(datei)), prog + QLatin1String(datei));
        qputenv("HOME", home.toLocal8Bit());
        Plattform::setzeProgrammOrdner(prog);
        const QString p = wurzel + QStringLiteral("/programm/");
        Plattform::setzeLaufwerksQuelle([p, portabel] {
            return QList<Plattform::Laufwerk>{
                {QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")},
                {p, portabel ? Plattform::Wechselbar : Plattform::Fest, QStringLiteral("/dev/sdb1")}};
        });
        Plattform::setzeStartHook([this](const QString& pfad) {
            gestartet << pfad;
            return false;
        });
        Module1::zuruecksetzen();
        Module1::gBeendenHook = [this] { ++beendet; };
        Dialoge::skriptStarten();
    }
    ~VerbrauchUmgebung()
    {
        Module1::gBeendenHook = nullptr;
        Dialoge::skriptBeenden();
        Plattform::setzeLaufwerksQuelle(nullptr);
        Plattform::setzeStartHook(nullptr);
        Plattform::setzeProgrammOrdner(QString());
    }
    // A file of the build's program folder.
    static QString vorlage(const QString& name)
    {
        return QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Vorazidurazurezezud/") + name;
    }
    QString datenPfad() const { return home + QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/"); }
};

inline void dateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(pfad.left(pfad.lastIndexOf(QLatin1Char('/'))));
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
}

inline QByteArray dateiInhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file names of a folder, sorted.
inline QStringList dateienIn(const QString& ordner) { return QDir(ordner).entryList(QDir::Files, QDir::Name); }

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

// Closes every window a test left open.
inline void fensterAufraeumen()
{
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget() &&
            (w->objectName() == QLatin1String("frmVerbrStart") || w->objectName() == QLatin1String("frmVerbrauch")))
            fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        delete w.data();
}
