#include "mainwindow/jahresloeschen.h"

#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/geld.h"
#include "mainwindow/frmmain.h"
#include "sums/summen.h"

#include <functional>

namespace kassolo {

using Art = Jahresbuch::Art;

namespace {

// The kind as the prompts name it; the done-marks prompt says "Fixe Kosten".
QString artName(Art art, bool erledigt)
{
    switch (art) {
    case Art::Ein: return QStringLiteral("Einnahmen");
    case Art::Fix: return erledigt ? QStringLiteral("Fixe Kosten") : QStringLiteral("Fixen Kosten");
    case Art::Sonst: return QStringLiteral("Sonstige Kosten");
    }
    return QString();
}

// Two blanks on each side of the year; Cancel is the preselected answer, since every
// one of these commands wipes a whole year.
bool bestaetigt(frmMain* f, const QString& kopf, const QString& schwanz)
{
    const QString text = kopf + QString::number(f->offenesBuch().jahr()) + schwanz;
    return Dialoge::meldung(f, text, Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Kritisch,
                            QStringLiteral(" Achtung !!!"), Dialoge::Antwort::Abbrechen) == Dialoge::Antwort::OK;
}

const QString kGeloescht = QStringLiteral("  werden gelöscht !!!");

Geld spaltenSumme(const RecordSet& rs, const QString& feld)
{
    Geld summe;
    const int i = rs.feldIndex(feld);
    for (int z = 0; z < rs.recordCount(); ++z)
        summe += Geld::ausVariant(rs.wert(z, i));
    return summe;
}

// The grid shows the rows of the book again (its 0,00 filter, when on, applies anew),
// and every sum that depends on them is computed afresh: Summen for all months, the
// yearly figures of the rows, the month totals and footers and the balance.
void neuBerechnen(frmMain* f, const QList<Art>& arten)
{
    for (Art art : arten) {
        KategorieRahmen& r = f->rahmen(art);
        if (r.filterAn())
            r.filterAnwenden();
        else if (!r.kategorien()->requery())
            Dialoge::fehlerMelden(f, 3021, QStringLiteral("Kassolo"), r.kategorien()->letzterFehler());
    }
    f->summenNeuBerechnen();
    for (Art art : arten)
        f->rahmen(art).jahrSumme();
    f->MonatSummenAktualisieren();
    for (Art art : arten) {
        KategorieRahmen& r = f->rahmen(art);
        r.durchschnittFuss();
        // Only the clearing commands write these two footers; a hidden column keeps its text.
        DatenGrid* g = r.grid();
        for (const QString& feld : {QStringLiteral("SummeJahr"), QStringLiteral("Budget")})
            if (g->sichtbar(feld))
                g->setFussText(feld, spaltenSumme(*r.kategorien(), feld).text());
        g->neuZeichnen();
    }
}

// The book empties what was asked, with the totals of every month, in one transaction;
// then the window shows what is left. A failure is reported; the book is then as it was.
bool leeren(frmMain* f, Art art, Buch::Leeren was, const QList<Art>& arten, const std::function<void()>& danach = {})
{
    if (!f->buch())
        return false;
    for (Art a : Summen::alleArten)
        f->rahmen(a).grid()->commitEdit();
    QString meldung;
    if (!f->offenesBuch().jahrLeeren(art, was, &meldung)) {
        Dialoge::fehlerMelden(
            f, 3027, QStringLiteral("Kassolo"),
            QStringLiteral("Die Änderung konnte nicht gespeichert werden; das Buch ist unverändert.\n") + meldung);
        return false;
    }
    // The sums are recomputed here and now, not once more when the main window hears of it.
    f->offenesBuch().aenderungNehmen();
    const frmMain::EineMeldungJeFehler eineMeldung(f);
    neuBerechnen(f, arten);
    if (danach)
        danach();
    return true;
}

} // namespace

void Jahresloeschen::kontenLoeschen(frmMain* f, Art art)
{
    if (!bestaetigt(f, QStringLiteral("Alle Konten '%1' für das Jahr  ").arg(artName(art, false)), kGeloescht))
        return;
    leeren(f, art, Buch::Leeren::Konten, {art});
}

void Jahresloeschen::betraegeLoeschen(frmMain* f, Art art)
{
    if (!bestaetigt(f, QStringLiteral("Alle Beträge der Konten '%1' für das Jahr  ").arg(artName(art, false)),
                    kGeloescht))
        return;
    leeren(f, art, Buch::Leeren::Betraege, {art});
}

void Jahresloeschen::erledigtLoeschen(frmMain* f, Art art)
{
    if (!bestaetigt(f, QStringLiteral("Alle Checkboxen der Konten '%1' für das Jahr  ").arg(artName(art, true)),
                    QStringLiteral("  werden deaktiviert (Häckchen entfernen) !")))
        return;
    // With no mark left the done-marks selection would count nothing: it is switched off.
    leeren(f, art, Buch::Leeren::Erledigt, {art}, [f] { f->AuswahlZuruecksetzen(); });
}

void Jahresloeschen::einzelnachweiseLoeschen(frmMain* f)
{
    if (!bestaetigt(f, QStringLiteral("Alle Einzelnachweise für das Jahr  "), kGeloescht))
        return;
    // The categories keep their month amounts, so no total changes; the sums are still
    // brought up to date like after every other clearing.
    leeren(f, Art::Ein, Buch::Leeren::Einzelnachweise, {});
}

} // namespace kassolo
