#include "mainwindow/jahresloeschen.h"

#include "buch/global.h"
#include "dialoge.h"
#include "geld.h"
#include "mainwindow/frmmain.h"
#include "sums/summen.h"

#include <QToolButton>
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
    const QString text = kopf + QString::number(Global::gJahr) + schwanz;
    return Dialoge::meldung(f, text, Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Kritisch,
                            QStringLiteral(" Achtung !!!"), Dialoge::Antwort::Abbrechen) == Dialoge::Antwort::OK;
}

const QString kGeloescht = QStringLiteral("  werden gelöscht !!!");

QStringList einzelTabellenLeeren(Art art)
{
    QStringList befehle;
    for (int m = 1; m <= 12; ++m)
        befehle << QStringLiteral("DELETE FROM ") + Jahresbuch::einzelTabelle(art, m);
    return befehle;
}

QString felderAufNull(const QString& tabelle, QString (*feld)(int), const char* wert)
{
    QStringList zuweisungen;
    for (int m = 1; m <= 12; ++m)
        zuweisungen << feld(m) + QStringLiteral(" = ") + QLatin1String(wert);
    return QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ") + zuweisungen.join(QStringLiteral(", "));
}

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
    f->SummenNeuBerechnen();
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

// Runs the statements and the recomputation of every sum that depends on them in one
// transaction: a year-wide change never leaves the old sums behind, whenever it is
// interrupted. A failure is reported; the book is then as it was.
bool ausfuehren(frmMain* f, const QStringList& befehle, const QList<Art>& arten,
                const std::function<void()>& danach = {})
{
    const auto db = f->buch();
    if (!db)
        return false;
    for (Art art : Summen::alleArten)
        f->rahmen(art).grid()->commitEdit();
    QString fehler;
    {
        const frmMain::EineMeldungJeFehler eineMeldung(f);
        Datenbank::Transaktion t(*db);
        for (const QString& sql : befehle)
            if (!db->ausfuehren(sql)) {
                fehler = db->letzterFehler();
                break;
            }
        if (fehler.isEmpty()) {
            neuBerechnen(f, arten);
            if (danach)
                danach();
            // A sum that could not be brought up to date keeps the whole change out.
            if (eineMeldung.gemeldet())
                fehler = QStringLiteral("Die Summen konnten nicht neu berechnet werden.");
            else if (!t.commit())
                fehler = db->letzterFehler();
        }
    }
    if (fehler.isEmpty())
        return true;
    // The rows in memory must not show what the file did not take.
    for (Art art : Summen::alleArten)
        if (!f->rahmen(art).kategorien()->requery())
            break;
    Dialoge::fehlerMelden(f, 3027, QStringLiteral("Kassolo"),
                          QStringLiteral("Die Änderung konnte nicht gespeichert werden; das Buch ist unverändert.\n") +
                              fehler);
    return false;
}

} // namespace

void Jahresloeschen::kontenLoeschen(frmMain* f, Art art)
{
    if (!bestaetigt(f, QStringLiteral("Alle Konten '%1' für das Jahr  ").arg(artName(art, false)), kGeloescht))
        return;
    QStringList befehle{QStringLiteral("DELETE FROM ") + Jahresbuch::kategorieTabelle(art)};
    befehle << einzelTabellenLeeren(art);
    // The kind's totals become 0; the expenses and the balance keep what the other kinds
    // contribute (the full recomputation afterwards writes the same).
    befehle << QStringLiteral("UPDATE Summen SET %1 = 0").arg(Summen::summenFeld(art))
            << QStringLiteral("UPDATE Summen SET AusgabenGes = COALESCE(FixeKostGes, 0) + COALESCE(SonstKostGes, 0)")
            << QStringLiteral("UPDATE Summen SET Saldo = COALESCE(EinnahmenGes, 0) - COALESCE(AusgabenGes, 0)");
    ausfuehren(f, befehle, {art});
}

void Jahresloeschen::betraegeLoeschen(frmMain* f, Art art)
{
    if (!bestaetigt(f, QStringLiteral("Alle Beträge der Konten '%1' für das Jahr  ").arg(artName(art, false)),
                    kGeloescht))
        return;
    const QString tabelle = Jahresbuch::kategorieTabelle(art);
    // With every amount 0 the yearly figures of each row are 0 too, also of rows that a
    // 0,00 filter hides from the yearly pass.
    ausfuehren(f,
               {felderAufNull(tabelle, &Jahresbuch::euroFeld, "0"),
                QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET SummeJahr = 0, Durchschnitt = 0")},
               {art});
}

void Jahresloeschen::erledigtLoeschen(frmMain* f, Art art)
{
    if (!bestaetigt(f, QStringLiteral("Alle Checkboxen der Konten '%1' für das Jahr  ").arg(artName(art, true)),
                    QStringLiteral("  werden deaktiviert (Häckchen entfernen) !")))
        return;
    // With no mark left the done-marks selection would count nothing: it is switched off.
    ausfuehren(f, {felderAufNull(Jahresbuch::kategorieTabelle(art), &Jahresbuch::erledigtFeld, "0")}, {art},
               [f] { f->AuswahlZuruecksetzen(); });
}

void Jahresloeschen::einzelnachweiseLoeschen(frmMain* f)
{
    if (!bestaetigt(f, QStringLiteral("Alle Einzelnachweise für das Jahr  "), kGeloescht))
        return;
    QStringList befehle;
    for (Art art : Summen::alleArten)
        befehle << einzelTabellenLeeren(art);
    // The categories keep their month amounts, so no total changes; the sums are still
    // brought up to date like after every other clearing.
    ausfuehren(f, befehle, {});
}

} // namespace kassolo
