#pragma once
// The one way a window test starts: the main window opened on a book in the scratch
// data folder, by default the small filled book of Buchfixture. A test names only what
// it needs beyond that.
#include "buchfixture.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "tabellen/datengrid.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/hauptbefehle.h"
#include "mainwindow/kategorierahmen.h"
#include "startwindow/frmsplash.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace kassolo;

// The main window's controls, found as a user's tools find them: by their object names.
namespace Haupt {
using Art = Jahresbuch::Art;
template <class T> T* steuerung(const frmMain* f, const QString& name)
{
    T* w = f->findChild<T*>(name);
    if (!w)
        qFatal("Das Hauptfenster hat kein %s", qPrintable(name));
    return w;
}
inline QString kurz(Art art) { return QLatin1String(art == Art::Ein ? "Ein" : art == Art::Fix ? "Fix" : "Sonst"); }
// The frame of a kind ("Frame1" … "Frame3") with its commands, sums and filter.
inline KategorieRahmen* rahmen(const frmMain* f, Art art)
{
    return steuerung<KategorieRahmen>(f, QStringLiteral("Frame%1").arg(int(art) + 1));
}
inline DatenGrid* grid(const frmMain* f, Art art) { return steuerung<DatenGrid>(f, QStringLiteral("grd") + kurz(art)); }
inline QToolButton* chkNull(const frmMain* f, Art art)
{
    return steuerung<QToolButton>(f, QStringLiteral("chkNull") + kurz(art));
}
inline QLineEdit* txtSum(const frmMain* f, Art art)
{
    return steuerung<QLineEdit>(f, QStringLiteral("txtSum") + kurz(art));
}
inline QComboBox* cboMonat(const frmMain* f) { return steuerung<QComboBox>(f, QStringLiteral("cboMonat")); }
inline QLineEdit* txtSaldo(const frmMain* f) { return steuerung<QLineEdit>(f, QStringLiteral("txtSaldo")); }
inline QLineEdit* txtJahr(const frmMain* f) { return steuerung<QLineEdit>(f, QStringLiteral("txtJahr")); }
inline QLineEdit* txtJahr2(const frmMain* f) { return steuerung<QLineEdit>(f, QStringLiteral("txtJahr2")); }
inline QTabBar* TabStrip(const frmMain* f) { return steuerung<QTabBar>(f, QStringLiteral("TabStrip")); }
inline QToolBar* Toolbar1(const frmMain* f) { return steuerung<QToolBar>(f, QStringLiteral("Toolbar1")); }
inline QLabel* sbPanel1(const frmMain* f) { return steuerung<QLabel>(f, QStringLiteral("sbStatusBar")); }
// A menu entry or a toolbar button ("Auswahl", "mnuSichCopy", "mnuSaldoBis", ...).
inline QAction* aktion(const frmMain* f, const char* name) { return steuerung<QAction>(f, QLatin1String(name)); }
inline QMenu* menue(const frmMain* f, const char* name) { return steuerung<QMenu>(f, QLatin1String(name)); }
} // namespace Haupt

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
    frmMain* f = laufendesHauptfenster();
    QString meldung;
    if (!f->laden(name, &meldung))
        qWarning() << meldung;
    f->resize(1100, 700);
    f->monatIndexSetzen(monat - 1);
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
