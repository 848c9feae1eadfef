/*
 * Shows the print page in a grid and offers printing, HTML export and closing beside it. The table
 * inside grdDruck is the shared state: DruckseiteErstellen fills it, and both drucken and the
 * export read it as it stands, so a build has to come first. The two callbacks are called at the
 * moment of use and not stored as values, so a build or an export works with the window's current
 * state.
 */
#include "druck/druckseitenrahmen.h"

#include "artikel/einkaufsliste.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "druck/listenexport.h"
#include "tabellen/flexgrid.h"
#include "oberflaeche/formbau.h"
#include "tabellen/tabellendruck.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShortcut>

namespace warlino {

namespace {
// All three colour channels are equal, so the value means the same grey in RGB and in BGR order.
constexpr qint64 FesteZellen = 0xE0E0E0; // light grey on screen, white on paper
}

// The list is held by reference and has to outlive the frame, as does whatever the callbacks
// capture. Both callbacks are called without a test for empty, so both must be set.
Druckseitenrahmen::Druckseitenrahmen(Einkaufsliste& liste, std::function<Druckseite::Angaben()> angaben,
                                     std::function<QString()> datenOrdner, QWidget* parent)
    : QFrame(parent), m_liste(liste), m_angaben(std::move(angaben)), m_datenOrdner(std::move(datenOrdner))
{
    grdDruck = Formbau::neu<FlexGrid>(this, QStringLiteral("grdDruck"), {60, 240, 8760, 7035});
    grdDruck->setAccessibleName(QStringLiteral("Druckseite"));
    // Until the first build the table consists of this one fixed row across six columns.
    grdDruck->tabelle()->setFesteZeilen(1);
    grdDruck->tabelle()->setFestFarbe(FesteZellen);
    grdDruck->tabelle()->setSpalten(6);
    grdDruck->tabelle()->setZeilen(1);

    cmdDrucken = new BildKnopf(QStringLiteral("drucken"), QStringLiteral("Drucken"), QString(), this);
    Formbau::einrichten(cmdDrucken, QStringLiteral("cmdDrucken"), {9240, 180, 1260, 655});
    connect(cmdDrucken, &QAbstractButton::clicked, this, &Druckseitenrahmen::drucken);
    Command4 = Formbau::neu<QPushButton>(this, QStringLiteral("Command4"), {9240, 960, 1260, 655},
                                         QStringLiteral("Export HTML"));
    Command4->setToolTip(QStringLiteral("Drucken"));
    connect(Command4, &QPushButton::clicked, this, [this] {
        Listenexport::seiteExportieren(window(), *grdDruck->tabelle(), QDate::currentDate(), m_datenOrdner());
    });
    Check1 = Formbau::neu<QCheckBox>(this, QStringLiteral("Check1"), {9240, 1800, 1290, 612},
                                     QStringLiteral("Grafik ausblenden"));
    Check1->setVisible(false);
    Check2 =
        Formbau::neu<QCheckBox>(this, QStringLiteral("Check2"), {9240, 2580, 1290, 612}, QStringLiteral("Ohne Farbe"));
    // The signal is clicked and not toggled: it comes from the user's click, not from setChecked,
    // so clearing the box in code starts no second build.
    connect(Check2, &QCheckBox::clicked, this, [this](bool an) { DruckseiteErstellen(an); });
    Command8 = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Warlino schließen"), QString(), this);
    Formbau::einrichten(Command8, QStringLiteral("Command8"), {9900, 6660, 555, 555});
    connect(Command8, &QAbstractButton::clicked, this, &Druckseitenrahmen::schliessen);
    // Esc closes the list while the page is shown (the shortcut sleeps while it is hidden).
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc goes through the button's click, so both ways of closing share the connection to
    // schliessen.
    connect(esc, &QShortcut::activated, Command8, &QAbstractButton::click);
}

void Druckseitenrahmen::DruckseiteErstellen(bool OhneFarbe)
{
    if (!OhneFarbe) {
        // Set without its own handler: the page is built once, in colour.
        const QSignalBlocker still(Check2);
        Check2->setChecked(false);
    }
    // The flag is set after the fetch, so the argument overrides whatever the callback put there.
    Druckseite::Angaben a = m_angaben();
    a.ohneFarbe = OhneFarbe;
    QString meldung;
    // Without a database the right side is not evaluated and meldung stays empty, which selects
    // the text about no open list.
    if (!m_liste.datenbank() || !Druckseite::erstellen(*m_liste.datenbank(), a, grdDruck->tabelle(), &meldung))
        Dialoge::meldung(window(), meldung.isEmpty() ? QStringLiteral("Es ist keine Einkaufsliste geöffnet.") : meldung,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
    // Runs after a failed build too, so the grid shows what the table then holds.
    grdDruck->darstellungAnwenden();
}

// Prints the page as it was last built, with or without colour; it does not build it again.
void Druckseitenrahmen::drucken()
{
    TabellenDruck::Einstellungen e;
    e.titel = Druckseite::dokumentName(QDate::currentDate());
    e.querformat = false;
    e.randLinksRechts = 1000;
    e.randObenUnten = 300;
    e.druckerDialog = true;
    // White fixed cells on paper only; the screen keeps its grey whatever the print does.
    FlexTabelle* t = grdDruck->tabelle();
    t->setFestFarbe(0xFFFFFF);
    TabellenDruck::drucken(window(), *t, e); // a failure was told, a cancelled dialog prints nothing
    // The result of the print is not looked at, so the grey returns after a print, a failure and a
    // cancelled dialog alike.
    t->setFestFarbe(FesteZellen);
}

} // namespace warlino
