#pragma once
// A scratch world for the shopping list's windows: the suite's environment with the
// template in the program folder, the list's own settings store in the scratch home, and
// a main window of either edition on a list of the test's articles, whose controls a test
// finds by their object names.
#include "artikel/einkaufsliste.h"
#include "tabellen/datengrid.h"
#include "gemeinsam/suitenumgebung.h"
#include "listenfixture.h"
#include "mainwindow/frmwarlino.h"
#include "mainwindow/startorte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <memory>

namespace warlino {

// A control of the main window, as a user's tools find it: by its object name.
template <class T> T* steuerung(const QWidget* fenster, const char* name)
{
    T* w = fenster->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("Das Hauptfenster hat kein %s", name);
    return w;
}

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
    // The window's controls by the names its design gives them.
    QTabBar* TabStrip() const { return steuerung<QTabBar>(f.get(), "TabStrip"); }
    QFrame* fraTab1() const { return steuerung<QFrame>(f.get(), "fraTab1"); }
    QFrame* fraTab2() const { return steuerung<QFrame>(f.get(), "fraTab2"); }
    QFrame* fraTab3() const { return steuerung<QFrame>(f.get(), "fraTab3"); }
    DatenGrid* TDBGrid1() const { return steuerung<DatenGrid>(f.get(), "TDBGrid1"); }
    QLabel* txtSum() const { return steuerung<QLabel>(f.get(), "txtSum"); }
    QLineEdit* txtFind() const { return steuerung<QLineEdit>(f.get(), "txtFind"); }
    QCheckBox* cmdAlphaSort1() const { return steuerung<QCheckBox>(f.get(), "cmdAlphaSort1"); }
    QPushButton* knopf(const char* name) const { return steuerung<QPushButton>(f.get(), name); }
    // The market list and its print exist in the extended edition only: null in the other.
    QComboBox* cboMarkt() const { return f->findChild<QComboBox*>(QStringLiteral("cboMarkt")); }
    QPushButton* Command14() const { return f->findChild<QPushButton*>(QStringLiteral("Command14")); }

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

} // namespace warlino
