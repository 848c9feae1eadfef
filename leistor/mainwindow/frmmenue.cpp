/*
 * Builds the bar's popup menu and turns its entries into signals or CD drive actions. Choices of
 * side, size, configuration, hiding and ending are only announced; whoever receives the signals
 * carries them out. The drive entries are worked here, through cdAusfuehren, and report failures
 * in a dialog. The receiver tells the menu through groesseGezeigt and seiteGezeigt what is on the
 * screen, so that the current choice is not offered again.
 */
#include "mainwindow/frmmenue.h"

#include "oberflaeche/barrierefrei.h"
#include "dateien/cdlaufwerk.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/plattform.h"

#include <QAction>
#include <QMenu>

namespace leistor {

frmMenue::frmMenue(const QString& progPfad, QWidget* parent) : QWidget(parent), m_progPfad(progPfad)
{
    setObjectName(QStringLiteral("frmMenue"));
    klick();
    // Must come before the menu is filled, which takes names and texts from elements 0 to 3. The
    // drives are asked for only here, so one attached later does not appear in this menu.
    m_cd = CdMenue::eintraege(GetDrivesCD());
    using E = Formbau::Eintrag;
    // The index is captured, not the entry, and m_cd is read when the entry is chosen.
    auto cd = [this](int i) { return [this, i] { cdAusfuehren(m_cd[i]); }; };
    auto seite = [this](Seite s) {
        return [this, s] {
            klick();
            emit andocken(s);
        };
    };
    mnuLeistor = new QMenu(QStringLiteral("&Schnellstartleiste"), this);
    mnuLeistor->setObjectName(QStringLiteral("mnuLeistor"));
    // A popup shows no title; a screen reader names the menu by it all the same.
    mnuLeistor->setAccessibleName(Barrierefrei::ohneKuerzel(mnuLeistor->title()));
    // The name pointers come from temporary byte arrays that live until this whole call has ended.
    // The first entry has a blank text and only plays the click; the last one ends the program
    // without it.
    Formbau::menueFuellen(mnuLeistor,
                          {E("mnuAusbl", QStringLiteral("         "), [this] { klick(); }), Formbau::trenner(),
                           E("mnuEdit", QStringLiteral("&Konfigurieren"),
                             [this] {
                                 klick();
                                 emit konfigurieren();
                             }),
                           E("mnuRechts", QStringLiteral("&Rechts ausricheten"), seite(Seite::Rechts)),
                           E("mnuOben", QStringLiteral("&Oben ausrichten"), seite(Seite::Oben)),
                           E("mnuLinks", QStringLiteral("&Links ausrichten"), seite(Seite::Links)),
                           E("mnuBig", QStringLiteral("&Große Symbole"),
                             [this] {
                                 klick();
                                 emit groesseWaehlen(Groesse::Gross);
                             }),
                           E("mnuKlein", QStringLiteral("&Kleine Symbole"),
                             [this] {
                                 klick();
                                 emit groesseWaehlen(Groesse::Klein);
                             }),
                           Formbau::trenner(), E(m_cd[0].name.toLatin1().constData(), m_cd[0].text, cd(0)),
                           E(m_cd[1].name.toLatin1().constData(), m_cd[1].text, cd(1)),
                           E(m_cd[2].name.toLatin1().constData(), m_cd[2].text, cd(2)),
                           E(m_cd[3].name.toLatin1().constData(), m_cd[3].text, cd(3)), Formbau::trenner(),
                           E("mnuClose", QStringLiteral("&Menü schließen"), {}, E::Verborgen),
                           E("mnuAusblenden", QStringLiteral("&Ausblenden (in Taskbar)"),
                             [this] {
                                 klick();
                                 emit ausblenden();
                             }),
                           E("mnuEnd", QStringLiteral("Programm - Bar &beenden"), [this] { emit beenden(); })});
    // The menu's own order: open 1, open 2, close 1, close 2.
    for (const CdEintrag& e : m_cd) {
        // Whether a drive entry is enabled and visible is not part of the filling above, so it is
        // set afterwards by looking each action up under its name.
        QAction* a = eintrag(e.name.toLatin1().constData());
        a->setEnabled(e.aktiv);
        a->setVisible(e.sichtbar);
    }
    eintrag("mnuClose")->setEnabled(false);
}

// Callers use the result without a check, so a name asked for here must match one given when the
// menu was filled.
QAction* frmMenue::eintrag(const char* name) const { return Formbau::aktion(mnuLeistor, name); }

QStringList frmMenue::GetDrivesCD() { return CdLaufwerk::liste(); }

void frmMenue::klick() const { Plattform::WavAbspielen(m_progPfad + QStringLiteral("click.wav")); }

void frmMenue::cdAusfuehren(const CdEintrag& e)
{
    // The entry's tag is the drive that the door command is sent to; oeffnen alone decides the
    // direction.
    if (e.oeffnen)
        x_CDOpen(e.tag);
    else
        x_CDClose(e.tag);
}

void frmMenue::x_CDOpen(const QString& laufwerk)
{
    QString meldung;
    if (!CdLaufwerk::tuerOeffnen(laufwerk, &meldung))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

void frmMenue::x_CDClose(const QString& laufwerk)
{
    QString meldung;
    if (!CdLaufwerk::tuerSchliessen(laufwerk, &meldung))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

void frmMenue::groesseGezeigt(Groesse gezeigt)
{
    // Only the other size is offered: while the large bar shows, "Kleine Symbole" is visible and
    // "Große Symbole" is not.
    eintrag("mnuBig")->setVisible(gezeigt == Groesse::Klein);
    eintrag("mnuKlein")->setVisible(gezeigt == Groesse::Gross);
}

void frmMenue::seiteGezeigt(Seite seite)
{
    // Two sides remain on offer. For a bar docked at the right these are top and left.
    eintrag("mnuOben")->setVisible(seite != Seite::Oben);
    eintrag("mnuRechts")->setVisible(seite != Seite::Rechts);
    eintrag("mnuLinks")->setVisible(seite != Seite::Links);
}

} // namespace leistor
