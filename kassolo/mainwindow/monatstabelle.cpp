/*
 * Lays out the whole grid once, in the constructor; the other methods only answer questions about
 * it. The table kArten gives each kind a fixed pair of columns, and the longest of the three lists
 * sets the number of rows, so the sums stand at one height under all kinds. Rows marked in
 * m_verbinden hold texts that run across columns: they are left out when the amount columns are
 * fitted, and verbundenerBereich finds their merged cells by comparing neighbouring texts.
 */
#include "monatstabelle.h"

#include "frmmain.h"
#include "geld.h"
#include "global.h"
#include "monate.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <algorithm>

namespace {
constexpr qint64 kGrau = 0xE0E0E0;
constexpr qint64 kHellgelb = 0xC0FFFF; // BBGGRR: light yellow
constexpr int kNamensBreite = 2055;    // portrait layout
constexpr int kLuecke = 300;

// The order of the entries in kArten counts: entry i is paired with column i of the Summen query
// in the constructor. Columns 2 and 5 belong to no kind and stay empty as gaps.
struct ArtSpalten {
    Jahresbuch::Art art;
    int name;
    int betrag;
    const char* ueberschrift;
    const char* summe;
    const char* feld;
};
const ArtSpalten kArten[3] = {
    {Jahresbuch::Art::Ein, 0, 1, "Einnahmen", "Summe Einnahmen", "EinnahmenGes"},
    {Jahresbuch::Art::Fix, 3, 4, "Fixe Kosten", "Summe fixe Kosten", "FixeKostGes"},
    {Jahresbuch::Art::Sonst, 6, 7, "Sonstige Kosten", "Summe sonst. Kosten", "SonstKostGes"},
};

// An amount as the overview shows it; a field never filled stays empty.
QString betragText(const QVariant& wert)
{
    // Empty is kept apart from zero, because the constructor also uses the empty result to tell
    // that a sum was never stored.
    if (!wert.isValid() || wert.isNull() || wert.toString().trimmed().isEmpty())
        return QString();
    return Geld::ausVariant(wert).text();
}
} // namespace

QString MonatsTabelle::titel(const QString& buchDatei, int jahr)
{
    // Cuts by position without checking: five characters for the year and its blank, four for the
    // dot and a three-letter extension.
    QString name = buchDatei.mid(5);
    name.chop(4);
    return name + QLatin1Char(' ') + QString::number(jahr);
}

MonatsTabelle::MonatsTabelle(frmMain* f, int monat)
{
    // Without a main window, or with a kind that has no record set, the table is still built; m_n
    // then counts only the lists there are, down to 0.
    auto rs = [f](Jahresbuch::Art art) { return f ? f->ado(art) : nullptr; };
    for (const ArtSpalten& a : kArten)
        if (RecordSet* r = rs(a.art))
            m_n = std::max(m_n, r->recordCount());

    // Ten rows beyond the longest list: three on top, the rest for sums and blank rows. With m_n =
    // 12 the categories take rows 3 to 14, the sums row 16, the spending row 18 and the balance
    // row 20 of 22 rows.
    m_zeilen = QList<QList<Zelle>>(m_n + 10, QList<Zelle>(Spalten));
    m_verbinden = QList<bool>(m_n + 10, false);
    // The same text goes into every cell of the row, so that the merge stretches it over the full
    // width.
    auto alle = [this](int zeile, const QString& text, qint64 farbe) {
        for (Zelle& z : m_zeilen[zeile]) {
            z.text = text;
            z.fett = true;
            z.hintergrund = farbe;
        }
        m_verbinden[zeile] = true;
    };

    alle(0, titel(Global::gBuchDatei, Global::gJahr), 0);
    alle(1, QStringLiteral("Übersicht Monat  ") + Monate::name(monat), 0);
    // Each heading is written into both columns of its kind and merges over the pair; the empty
    // gap column keeps neighbouring kinds apart.
    m_verbinden[2] = true;
    for (Zelle& z : m_zeilen[2])
        z.fett = true;

    const bool monatGueltig = monat >= 1 && monat <= 12;
    const QString betragsFeld = Monate::feldPraefix(monat) + QStringLiteral("Euro");
    for (const ArtSpalten& a : kArten) {
        const QString ueberschrift = QString::fromUtf8(a.ueberschrift);
        m_zeilen[2][a.name].text = ueberschrift;
        m_zeilen[2][a.betrag].text = ueberschrift;
        RecordSet* r = rs(a.art);
        if (!r)
            continue;
        // Read by row number: the main window's cursor stays where it is.
        for (int p = 0; p < r->recordCount(); ++p) {
            m_zeilen[p + 3][a.name].text = r->value(p, QStringLiteral("Kname")).toString();
            if (monatGueltig)
                m_zeilen[p + 3][a.betrag].text = betragText(r->value(p, betragsFeld));
        }
    }

    // The sums are the ones the main window stored for the month, not added up here.
    QVariant summe[3];
    QVariant saldo;
    if (f && f->buch() && monatGueltig) {
        QSqlQuery q(f->buch()->verbindung());
        q.prepare(QStringLiteral("SELECT EinnahmenGes, FixeKostGes, SonstKostGes, Saldo FROM Summen WHERE Monat = ?"));
        q.addBindValue(monat);
        // When no row is found or the query fails, the values stay invalid and the sum cells come
        // out empty instead of 0,00.
        if (q.exec() && q.next()) {
            for (int i = 0; i < 3; ++i)
                summe[i] = q.value(i);
            saldo = q.value(3);
        }
    }

    const int s = m_n + 4;
    for (int i = 0; i < 3; ++i) {
        m_zeilen[s][kArten[i].name].text = QString::fromUtf8(kArten[i].summe);
        m_zeilen[s][kArten[i].betrag].text = betragText(summe[i]);
    }
    for (Zelle& z : m_zeilen[s]) {
        z.fett = true;
        z.hintergrund = kGrau;
    }

    const int a = m_n + 6;
    m_zeilen[a][0].text = QStringLiteral("Summe Ausgaben");
    // Added only when both parts are there, so a missing sum never passes for a total.
    if (!betragText(summe[1]).isEmpty() && !betragText(summe[2]).isEmpty())
        m_zeilen[a][1].text = (Geld::ausVariant(summe[1]) + Geld::ausVariant(summe[2])).text();
    for (Zelle& z : m_zeilen[a]) {
        z.fett = true;
        z.hintergrund = kGrau;
    }

    const int b = m_n + 8;
    if (f && f->mnuSaldoBis && f->mnuSaldoBis->isChecked() && f->sbPanel1) {
        alle(b, f->sbPanel1->text(), kHellgelb);
    } else {
        m_zeilen[b][0].text = QStringLiteral("Saldo");
        m_zeilen[b][1].text = betragText(saldo);
        for (Zelle& z : m_zeilen[b]) {
            z.fett = true;
            z.hintergrund = kHellgelb;
        }
    }

    // Portrait layout: the name columns fixed, the amount columns fitted to their
    // longest text but never wider than a name column.
    for (int c = 0; c < Spalten; ++c)
        m_breiten[c] = (c == 2 || c == 5) ? kLuecke : kNamensBreite;
    // Merged rows are skipped, or the long title would widen every amount column. Eight characters
    // give 8 * 120 + 120 = 1080; 17 would give 2160 and are held at 2055.
    for (int c : {1, 4, 7}) {
        int laengste = 0;
        for (int r = 0; r < m_zeilen.size(); ++r)
            if (!m_verbinden.at(r))
                laengste = std::max(laengste, int(m_zeilen.at(r).at(c).text.size()));
        m_breiten[c] = std::clamp(laengste * 120 + 120, 50, kNamensBreite);
    }
}

int MonatsTabelle::spaltenBreite(int spalte) const { return spalte >= 0 && spalte < Spalten ? m_breiten[spalte] : 0; }

int MonatsTabelle::zeilenHoehe(int zeile) const
{
    switch (zeile) {
    case 0: return 355;
    case 1: return 455;
    case 2: return 355;
    default: return 255;
    }
}

// Grows the range left and right from the asked cell while the text stays equal, within one row
// only. In row 2, column 1 reaches back to column 0 and stops at the empty column 2, giving 0 to
// 1. An empty cell stays single, so gaps never merge.
HtmlTabellenQuelle::Bereich MonatsTabelle::verbundenerBereich(int zeile, int spalte) const
{
    Bereich b{zeile, spalte, zeile, spalte};
    if (zeile < 0 || zeile >= m_zeilen.size() || !m_verbinden.at(zeile))
        return b;
    const QList<Zelle>& z = m_zeilen.at(zeile);
    const QString& text = z.at(spalte).text;
    if (text.isEmpty())
        return b;
    while (b.ersteSpalte > 0 && z.at(b.ersteSpalte - 1).text == text)
        --b.ersteSpalte;
    while (b.letzteSpalte < Spalten - 1 && z.at(b.letzteSpalte + 1).text == text)
        ++b.letzteSpalte;
    return b;
}

int MonatsTabelle::spaltenAusrichtung(int spalte) const
{
    // Amounts right, names left, both vertically centred; the gaps general.
    if (spalte == 1 || spalte == 4 || spalte == 7)
        return 7;
    if (spalte == 2 || spalte == 5)
        return 9;
    return 1;
}
