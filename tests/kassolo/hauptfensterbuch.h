#pragma once
// The one way a window test starts: the main window opened on a book in the scratch
// data folder, by default the small filled book of Buchfixture. A test names only what
// it needs beyond that.
#include "buchfixture.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "mainwindow/frmmain.h"
#include "startwindow/frmsplash.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <functional>

// The main window of the run, made when missing: tests reach it only through here.
inline frmMain* laufendesHauptfenster() { return frmMain::instanz(); }
// Closes the main window of the run.
inline void hauptfensterSchliessen() { delete frmMain::instanz(); }

// Closes what a test left open: the main window and every start window.
inline void fensterAufraeumen()
{
    hauptfensterSchliessen();
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmSplash*>(w))
            fenster << w;
    qDeleteAll(fenster);
}

// Opens the book gDatenPfad + name of the scratch world in the main window, on a month,
// with its first activation done, as the start window would.
inline frmMain* hauptfensterLaden(KassoloUmgebung& u, int monat,
                                  const QString& name = QStringLiteral("2025 Kassolo.zkh"))
{
    Global::gDatenPfad = u.datenPfad();
    Global::gProgPfad = u.prog;
    Global::gBuchDatei = name;
    frmMain* f = laufendesHauptfenster();
    QString meldung;
    if (!f->laden(&meldung))
        qWarning() << meldung;
    f->resize(1100, 700);
    f->cboMonat->setCurrentIndex(monat - 1);
    f->cboMonat_Click();
    f->Form_Activate();
    return f;
}

struct BuchVorgaben {
    // Keep a book an earlier step of the same test made or changed; make one only when missing.
    bool nurWennFehlt = false;
    // The empty template instead of the small filled book.
    bool leer = false;
    // Further rows, written into the new book before the window opens.
    std::function<void(Datenbank&)> vorbereiten;

    // A book made only when missing.
    static BuchVorgaben bestehend()
    {
        BuchVorgaben v;
        v.nurWennFehlt = true;
        return v;
    }
    // A new small book with further rows.
    static BuchVorgaben mit(std::function<void(Datenbank&)> vorbereiten)
    {
        BuchVorgaben v;
        v.vorbereiten = std::move(vorbereiten);
        return v;
    }
};

// Extra statements as a preparation; one that fails is reported and the rest still run.
inline std::function<void(Datenbank&)> zusatzZeilen(const QStringList& zusatz)
{
    return [zusatz](Datenbank& db) {
        for (const QString& sql : zusatz)
            if (!db.ausfuehren(sql))
                qWarning() << "Fixture:" << sql;
    };
}

inline frmMain* hauptfensterMitBuch(KassoloUmgebung& u, int monat, const BuchVorgaben& v = {})
{
    const QString name = QStringLiteral("2025 Kassolo.zkh");
    const QString pfad = u.datenPfad() + name;
    QDir().mkpath(u.datenPfad());
    if (!v.nurWennFehlt || !QFile::exists(pfad)) {
        if (v.leer) {
            QFile::remove(pfad);
            GELINGT(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad));
            QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else {
            Buchfixture::anlegen(u.datenPfad(), name);
        }
        if (v.vorbereiten) {
            auto db = Datenbank::oeffnen(pfad, {});
            GELINGT(db);
            v.vorbereiten(*db);
        }
    }
    return hauptfensterLaden(u, monat, name);
}
