#include "mainwindow/gridereignisse.h"

#include "buch/global.h"
#include "dialoge.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/sortieren.h"
#include "monate.h"
#include "sums/summen.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <cmath>

using Art = Jahresbuch::Art;

namespace {
constexpr int kBudget = 30;
constexpr int kSummeJahr = 15;
bool istMonatsbetrag(int s) { return s >= 2 && s <= 13; }
bool istErledigt(int s) { return s >= 17 && s <= 28; }
const char* kGruppe[3] = {"Einnahmen", "Ausgaben", "Sonstiges"};
const char* kArt[3] = {"Ein", "Fix", "Sonst"};
} // namespace

bool Gridereignisse::kontoNameZeichenVerboten(QChar c)
{
    return c.category() == QChar::Other_Control || QStringLiteral("\\/<>*.?:;,|").contains(c);
}

bool Gridereignisse::tasteErlaubt(int spalte, QChar c, int landCode, bool sortierModus)
{
    if (istMonatsbetrag(spalte) || spalte == 16 || spalte == kBudget)
        return QString::fromLatin1(landCode == 41 ? "0123456789.-" : "0123456789,-").contains(c);
    if (spalte == 1)
        return !kontoNameZeichenVerboten(c);
    if (spalte >= 17 && spalte <= 29)
        return true;
    if (spalte == 0)
        return !sortierModus || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    return false;
}

QColor Gridereignisse::budgetFarbe(const QVariant& budget, const QVariant& summeJahr)
{
    if (budget.isNull() || !budget.isValid() || budget.toString().trimmed().isEmpty())
        return QColor();
    const Geld b = Geld::ausVariant(budget);
    if (b == Geld())
        return QColor();
    return Geld::ausVariant(summeJahr) > b ? QColor(255, 128, 128) : QColor();
}

QString Gridereignisse::zellTipp(int spalte, const QVariant& budget, const QVariant& summeJahr)
{
    if (spalte == 0)
        return QStringLiteral("Einzelnachweise eingeben");
    if (spalte == 14)
        return QStringLiteral("Monatlicher Durchschnitt = Summe Jahr / 12");
    if (spalte == kSummeJahr)
        return QStringLiteral("Summe für Konto im Jahr");
    if (spalte == 16)
        return QStringLiteral("Tag der Fälligkeit");
    if (istErledigt(spalte))
        return QStringLiteral("Erledigt / Bezahlt");
    if (spalte == 29)
        return QStringLiteral("Steuerabzugfähig");
    if (spalte != kBudget)
        return QString();
    const QString rest = QStringLiteral("Budget ist Summe die im Jahr nicht überschritten werden soll)");
    const Geld b = Geld::ausVariant(budget);
    if (budget.isNull() || !budget.isValid() || b <= Geld())
        return QStringLiteral("Budget (") + rest;
    const double p = std::round(Geld::ausVariant(summeJahr).alsDouble() * (100.0 / b.alsDouble()) * 10.0) / 10.0;
    QString zahl = QLocale(QLocale::German).toString(p, 'f', 1);
    if (zahl.endsWith(QLatin1String(",0")))
        zahl.chop(2);
    return zahl + QStringLiteral("% Auslastung des Budgets (") + rest;
}

// ---- the grid events of the main window ----

void frmMain::gridEreignisseVerbinden()
{
    for (Art art : Summen::alleArten) {
        DatenGrid* g = grid(art);
        RecordSet* rs = ado(art);
        g->setTastenFilter([](int spalte, const QString& taste) {
            for (const QChar c : taste)
                if (!Gridereignisse::tasteErlaubt(spalte, c, Global::gLandCode, Global::gSortierModus))
                    return false;
            return true;
        });
        g->setZellFarbe([rs](int zeile, int spalte) {
            if (spalte != 30)
                return QColor();
            return Gridereignisse::budgetFarbe(rs->value(zeile, QStringLiteral("Budget")),
                                               rs->value(zeile, QStringLiteral("SummeJahr")));
        });
        // The tip reads the row under the mouse; the current row stays where it is.
        g->setZellTipp([rs](int zeile, int spalte) {
            if (spalte != 30)
                return Gridereignisse::zellTipp(spalte, QVariant(), QVariant());
            return Gridereignisse::zellTipp(spalte, rs->value(zeile, QStringLiteral("Budget")),
                                            rs->value(zeile, QStringLiteral("SummeJahr")));
        });
        g->setZellBild([rs](int zeile, int spalte) {
            static QPixmap bild;
            static QString geladenAus;
            if (spalte < 31 || spalte > 42 || Global::gMonat < 1 || Global::gMonat > 12)
                return QPixmap();
            const QString pfad = Global::gProgPfad + QStringLiteral("b.bmp");
            if (!Global::FileExists(pfad))
                return QPixmap();
            if (rs->value(zeile, Jahresbuch::bemerkungFeld(Global::gMonat)).toString().isEmpty())
                return QPixmap();
            if (geladenAus != pfad) {
                bild.load(pfad);
                geladenAus = pfad;
            }
            return bild;
        });
        g->setZiehen(QStringLiteral("nr"), [this, art](int zeile) { return grid_ZiehenStart(art, zeile); });
        connect(g, &DatenGrid::zeileAbgelegt, this,
                [this, art](const QVariant& nr, int ziel) { grid_Ablegen(art, nr, ziel); });
        connect(g, &DatenGrid::zelleGeaendert, this, [this, art](int spalte) { grid_ZelleGeaendert(art, spalte); });
        connect(g, &DatenGrid::knopfGeklickt, this, [this, art](int spalte) { grid_KnopfGeklickt(art, spalte); });
        connect(g, &DatenGrid::doppelklick, this, [this, art] { grid_Doppelklick(art); });
        connect(g, &DatenGrid::mausKlick, this,
                [this, art](Qt::MouseButton k, int zeile, int spalte, const QPoint& global) {
                    grid_Maus(art, k, zeile, spalte, global);
                });
    }
}

void frmMain::grid_ZelleGeaendert(Art art, int spalte)
{
    // The sums write into the rows themselves; those changes need no second pass.
    if (m_imRechnen)
        return;
    RecordSet* rs = ado(art);
    DatenGrid* g = grid(art);
    const int position = rs->absolutePosition();
    m_imRechnen = true;
    if (istMonatsbetrag(spalte) || spalte == kBudget) {
        g->setEnabled(false);
        g->hide();
        JahrSumme(art);
        MonatSumme(art);
        g->setEnabled(true);
        g->show();
        SaldoAnzeigen();
    } else if (istErledigt(spalte) && Global::gNurAuswahl) {
        MonatSumme(art);
        SaldoAnzeigen();
    }
    m_imRechnen = false;
    if (position >= 0)
        rs->setAbsolutePosition(position);
}

void frmMain::grid_KnopfGeklickt(Art art, int spalte)
{
    RecordSet* rs = ado(art);
    if (rs->absolutePosition() < 1)
        rs->moveFirst();
    if (rs->recordCount() > 0 && rs->absolutePosition() >= 0)
        Global::gAktKonto = rs->value(QStringLiteral("nr")).toString();
    Global::gEinznwPos = rs->absolutePosition();
    if (spalte != 0) {
        if (spalte > 30)
            fensterZeigen(QStringLiteral("frmMemo") + QLatin1String(kArt[int(art)]));
        return;
    }
    const QString fenster = QStringLiteral("frmEinznw") + QLatin1String(kArt[int(art)]);
    const bool gefiltert = chkNull(art)->isChecked();
    if (gefiltert && !rs->setRecordSource(Summen::volleQuelle(art)))
        fehler(rs->letzterFehler());
    const int monat = Global::gMonat;
    if (!fensterZeigen(fenster)) {
        if (gefiltert)
            NullFilter(art);
        return;
    }
    grid(art)->commitEdit();
    if (gefiltert)
        NullFilter(art);
    if (Global::gMonat != monat)
        Dialoge::meldung(
            this, QStringLiteral("Sie haben den Monat gewechselt, aktueller Monat ist ") + cboMonat->currentText(),
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Achtung Hinweis"));
    if (Global::gGeaendert) {
        Global::gGeaendert = false;
        JahrSumme(art);
        MonatSumme(art);
        SaldoAnzeigen();
    }
}

void frmMain::grid_Doppelklick(Art art)
{
    if (!Global::gSortierModus)
        KontoBearbeiten(art);
}

void frmMain::grid_Maus(Art art, Qt::MouseButton knopf, int zeile, int spalte, const QPoint& global)
{
    DatenGrid* g = grid(art);
    if (g->zeilenAnzahl() == 0) {
        KontoNeu(art);
        return;
    }
    if (knopf != Qt::RightButton) {
        if (zeile >= 0)
            g->setAktuelleZelle(zeile, spalte);
        if (spalte > 30 && zeile >= 0)
            fensterZeigen(QStringLiteral("frmMemo") + QLatin1String(kArt[int(art)]));
        return;
    }
    Global::gKontoGruppe = QLatin1String(kGruppe[int(art)]);
    Global::gKontoPos = zeile;
    if (zeile < 0) {
        if (g->aktuelleZeile() < 0)
            g->setAktuelleZelle(0, spalte);
        Global::gKontoPos = 0;
    } else {
        g->setAktuelleZelle(zeile, spalte);
    }
    RecordSet* rs = ado(art);
    if (rs->recordCount() > 0 && rs->absolutePosition() >= 0)
        Global::gAktKonto = rs->value(QStringLiteral("nr")).toString();
    g->setZeilenMarkierung(true);
    mnuKontoPP->popup(global);
}

bool frmMain::grid_ZiehenStart(Art art, int zeile)
{
    if (chkNull(art)->isChecked()) {
        Dialoge::meldung(this,
                         QStringLiteral("Bei ausgeblendeten Nullbeträgen können Sie die Konten nicht per Drag and Drop "
                                        "sortieren!\rZum sortieren der Konten müssen Sie vorher über den Button "
                                        "Nullbeträge [0,00] alle Konten wieder einblenden."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Konten per Dag and Drop sortieren"));
        return false;
    }
    RecordSet* rs = ado(art);
    if (zeile < 0 || zeile >= rs->recordCount())
        return false;
    DragNr = rs->value(zeile, QStringLiteral("nr"));
    return true;
}

void frmMain::grid_Ablegen(Art art, const QVariant& nr, int zielZeile)
{
    // A drop can come after the filter was switched on during the drag: then nothing moves.
    if (chkNull(art)->isChecked() || !buch())
        return;
    RecordSet* rs = ado(art);
    grid(art)->commitEdit();
    QString meldung;
    const QVariant ziel =
        zielZeile >= 0 && zielZeile < rs->recordCount() ? rs->value(zielZeile, QStringLiteral("nr")) : QVariant();
    if (!Sortieren::verschieben(*buch(), art, nr, ziel, &meldung))
        fehler(meldung);
    if (!rs->setRecordSource(Summen::volleQuelle(art)))
        fehler(rs->letzterFehler());
    grid(art)->neuZeichnen();
}
