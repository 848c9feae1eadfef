/*
 * Holds what the table knows about whole columns and rows: formats, widths, visibility, heights,
 * the font and the order of the rows. A setter checks its index, stores the value and then
 * announces it, through geaendert when cells show something else and through darstellungMelden
 * when sizes, visibility or the font change. Heights and widths are measured with real font
 * metrics when a QGuiApplication runs and estimated from the point size otherwise, so the table
 * also works in a program without windows. Fitting widths and sorting both work from the text and
 * formatting number stored in each cell.
 */
#include "tabellen/flextabelle.h"
#include "tabellen/flextabelleintern.h"

#include "grundwerte/twips.h"

#include <QCollator>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kInnenAbstand = 8; // pixels left and right of a cell's text together

// Qt's font metrics need a QGuiApplication, so each measurement below asks this first and
// otherwise takes its estimate.
bool hatGuiAnwendung() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

using namespace FlexTabelleIntern;

// ---- columns and rows ---------------------------------------------------------------

void FlexTabelle::setSpaltenFormat(int spalte, const QString& format)
{
    if (spalte < 0 || spalte >= m_spalten)
        return;
    m_spaltenInfo[spalte].format = format;
    // The stored texts stay as they are; only what anzeigeText makes of them changes, so the whole
    // column is reported as changed.
    geaendert(0, spalte, m_zeilen - 1, spalte);
}

// value() gives a default column for an index outside the table, so such a column reads as having
// no number format.
QString FlexTabelle::spaltenFormat(int spalte) const { return m_spaltenInfo.value(spalte).format; }

void FlexTabelle::setSpaltenDatum(int spalte, bool datum)
{
    if (spalte < 0 || spalte >= m_spalten)
        return;
    m_spaltenInfo[spalte].datum = datum;
    geaendert(0, spalte, m_zeilen - 1, spalte);
}

bool FlexTabelle::spaltenDatum(int spalte) const { return m_spaltenInfo.value(spalte).datum; }

void FlexTabelle::setSpaltenAusrichtung(int spalte, Ausrichtung a)
{
    if (spalte < 0 || spalte >= m_spalten)
        return;
    m_spaltenInfo[spalte].ausrichtung = a;
    geaendert(0, spalte, m_zeilen - 1, spalte);
}

FlexTabelle::Ausrichtung FlexTabelle::spaltenAusrichtung(int spalte) const
{
    return spalte >= 0 && spalte < m_spalten ? m_spaltenInfo.at(spalte).ausrichtung : Allgemein;
}

void FlexTabelle::setSpaltenBreite(int spalte, int twips)
{
    if (spalte < 0 || spalte >= m_spalten)
        return;
    m_spaltenInfo[spalte].breite = std::max(0, twips);
    darstellungMelden();
}

int FlexTabelle::spaltenBreite(int spalte) const
{
    return spalte >= 0 && spalte < m_spalten ? m_spaltenInfo.at(spalte).breite : 0;
}

void FlexTabelle::setSpalteVerborgen(int spalte, bool verborgen)
{
    // An unchanged state is filtered out here too, so repeated calls cause no message. The width
    // is left alone, and the column has it again when shown.
    if (spalte < 0 || spalte >= m_spalten || m_spaltenInfo.at(spalte).verborgen == verborgen)
        return;
    m_spaltenInfo[spalte].verborgen = verborgen;
    darstellungMelden();
}

bool FlexTabelle::spalteVerborgen(int spalte) const
{
    return spalte >= 0 && spalte < m_spalten && m_spaltenInfo.at(spalte).verborgen;
}

void FlexTabelle::setZeileVerborgen(int zeile, bool verborgen)
{
    if (zeile < 0 || zeile >= m_zeilen || m_zeileVerborgen.at(zeile) == verborgen)
        return;
    m_zeileVerborgen[zeile] = verborgen;
    darstellungMelden();
}

bool FlexTabelle::zeileVerborgen(int zeile) const { return m_zeileVerborgen.value(zeile, false); }

void FlexTabelle::alleZeigen()
{
    std::fill(m_zeileVerborgen.begin(), m_zeileVerborgen.end(), false);
    for (Spalte& s : m_spaltenInfo)
        s.verborgen = false;
    // One message covers all rows and columns, since the flags are set directly and not through
    // the single setters.
    darstellungMelden();
}

int FlexTabelle::zeilenHoehe() const
{
    // Asked for every row of a large table: the font is measured once per font.
    const bool gui = hatGuiAnwendung();
    // A height estimated before the QGuiApplication existed is measured again once there is one,
    // as both ways can give different results.
    if (m_hoeheGemessen && m_hoeheMitGui == gui)
        return m_standardHoehe;
    int pixel = 0;
    // Without metrics the height is estimated: 8.25 pt is 11 pixels at 96 dpi, times 1.15 is
    // 12.65, rounded up 13. The 4 pixels added below make it 17 before the conversion to twips.
    if (gui)
        pixel = QFontMetrics(m_schrift).height();
    else
        pixel = int(std::ceil(m_schrift.pointSizeF() * 96.0 / 72.0 * 1.15));
    m_standardHoehe = (pixel + 4) * Twips::proPixel;
    m_hoeheGemessen = true;
    m_hoeheMitGui = gui;
    return m_standardHoehe;
}

void FlexTabelle::setZeilenHoehe(int zeile, int twips)
{
    if (zeile < 0 || zeile >= m_zeilen)
        return;
    // Negative heights are stored as 0, which zeilenHoehe(int) takes as "no height of its own".
    m_zeilenHoehen[zeile] = std::max(0, twips);
    darstellungMelden();
}

int FlexTabelle::zeilenHoehe(int zeile) const
{
    if (zeile < 0 || zeile >= m_zeilen)
        return 0;
    const int eigene = m_zeilenHoehen.at(zeile);
    if (eigene > 0)
        return eigene;
    // A row with a larger font of its own grows with it.
    int hoehe = zeilenHoehe();
    // The flag spares tables without cell font sizes a pass over all columns for every row.
    if (m_zellGroessen && hatGuiAnwendung()) {
        const double standard = m_schrift.pointSizeF();
        for (int s = 0; s < m_spalten; ++s) {
            // Cells lie row after row in one list. The row is widened before multiplying so that
            // the index of a very large table does not overflow an int.
            const Format& c = m_formate.at(m_zellen.at(qsizetype(zeile) * m_spalten + s).format);
            if (c.schriftGroesse > 0 && c.schriftGroesse > standard)
                hoehe = std::max(hoehe, (QFontMetrics(zellSchrift(zeile, s)).height() + 4) * Twips::proPixel);
        }
    }
    return hoehe;
}

// ---- font, widths, sorting ------------------------------------------------------------

void FlexTabelle::setSchrift(const QFont& schrift)
{
    m_schrift = schrift;
    // The cached height belongs to the old font, so it must be dropped before a view asks for row
    // heights again.
    m_hoeheGemessen = false;
    geaendert(0, 0, m_zeilen - 1, m_spalten - 1);
    darstellungMelden();
}

void FlexTabelle::setSchriftGroesse(double punkte)
{
    // Written as a negation so that NaN is turned away together with 0 and negative sizes.
    if (!(punkte > 0))
        return;
    QFont f = m_schrift;
    f.setPointSizeF(punkte);
    setSchrift(f);
}

void FlexTabelle::setMaxSpaltenBreite(int twips) { m_maxBreite = std::max(0, twips); }

void FlexTabelle::breitenAnpassen(int von, int bis)
{
    // The default of -1, like a number too large, means the last column. In a table without
    // columns bis stays -1 and the check below ends the call.
    if (bis < 0 || bis >= m_spalten)
        bis = m_spalten - 1;
    von = std::max(0, von);
    if (von > bis)
        return;
    const bool gui = hatGuiAnwendung();
    // The few fonts a table uses (bold, italic, a size of their own) are measured once each.
    QHash<quint64, QFontMetrics*> masse;
    // Determined once, so that a table without merges skips the range lookup for every cell.
    const bool mitVerbund = !m_verbunden.isEmpty() || m_zeileVerbinden.contains(true);
    for (int s = von; s <= bis; ++s) {
        int pixel = 0;
        // Below the fixed rows what a cell shows follows from its text and its column alone,
        // and a column repeats its texts (units, prices): each is formatted and measured once
        // per font.
        QHash<quint64, QHash<QString, int>> breiten;
        // Hidden rows are measured too, so showing them later needs no new fitting.
        for (int z = 0; z < m_zeilen; ++z) {
            const Zelle& zelle = m_zellen.at(qsizetype(z) * m_spalten + s);
            if (zelle.text.isEmpty())
                continue;
            if (mitVerbund) {
                const HtmlTabellenQuelle::Bereich b = verbundenerBereich(z, s);
                if (b.ersteSpalte != b.letzteSpalte)
                    continue; // a text over several columns does not widen one of them
            }
            const Format& c = m_formate.at(zelle.format);
            // The key packs bold into bit 0, italic into bit 1, the size in hundredths of a point
            // from bit 2 and "fixed row" into bit 40. Bold at 10 pt gives 1 + 1000 * 4 = 4001. The
            // fixed bit is needed because a heading "1234.5" is shown as written while the same
            // text below may show as "1.234,50".
            const quint64 schluessel = (quint64(c.fett) | quint64(c.kursiv) << 1) |
                                       quint64(qRound(c.schriftGroesse * 100)) << 2 | quint64(z < m_festeZeilen) << 40;
            auto& gemessen = breiten[schluessel];
            const auto bekannt = gemessen.constFind(zelle.text);
            if (bekannt != gemessen.constEnd()) {
                pixel = std::max(pixel, *bekannt);
                continue;
            }
            const QString t = anzeigeText(z, s);
            int b = 0;
            if (!gui) {
                b = int(t.size()) * int(m_schrift.pointSizeF() * 96.0 / 72.0 * 0.55 + 0.5);
            } else if (!t.isEmpty()) {
                // Whether a row is fixed does not change the font, so bit 40 is masked out and
                // both kinds of row share one metrics object.
                QFontMetrics*& fm = masse[schluessel & ~(quint64(1) << 40)];
                if (!fm)
                    fm = new QFontMetrics(zellSchrift(z, s));
                b = fm->horizontalAdvance(t);
            }
            gemessen.insert(zelle.text, b);
            pixel = std::max(pixel, b);
        }
        // The limit applies to the text and its padding together. A column without any text
        // shrinks to the padding alone.
        int twips = (pixel + kInnenAbstand) * Twips::proPixel;
        if (m_maxBreite > 0)
            twips = std::min(twips, m_maxBreite);
        m_spaltenInfo[s].breite = twips;
    }
    // The hash holds plain pointers and does not delete them itself.
    qDeleteAll(masse);
    darstellungMelden();
}

int FlexTabelle::textBreite(int zeile, int spalte) const
{
    // An empty cell needs 0 here, not the padding that breitenAnpassen gives an empty column.
    const QString t = anzeigeText(zeile, spalte);
    if (t.isEmpty())
        return 0;
    const int pixel = hatGuiAnwendung() ? QFontMetrics(zellSchrift(zeile, spalte)).horizontalAdvance(t)
                                        : int(t.size()) * int(m_schrift.pointSizeF() * 96.0 / 72.0 * 0.55 + 0.5);
    return (pixel + kInnenAbstand) * Twips::proPixel;
}

void FlexTabelle::sortieren(int spalte, bool aufsteigend)
{
    if (spalte < 0 || spalte >= m_spalten || m_zeilen - m_festeZeilen < 2)
        return;
    const int erste = std::max(0, m_festeZeilen);
    QVector<int> ordnung;
    for (int z = erste; z < m_zeilen; ++z)
        ordnung.append(z);
    struct Schluessel {
        bool zahl;
        double wert;
        QString text;
    };
    // Keys are indexed by row number, so the comparison can use the numbers in ordnung directly.
    // Each text is read as a number once, not at every comparison.
    QVector<Schluessel> schluessel(m_zeilen);
    for (int z = erste; z < m_zeilen; ++z) {
        Schluessel& k = schluessel[z];
        k.text = text(z, spalte);
        k.zahl = zahlLesen(k.text, &k.wert);
    }
    QCollator sortierung{QLocale(QLocale::German, QLocale::Germany)};
    sortierung.setCaseSensitivity(Qt::CaseInsensitive);
    // Numbers before texts, numbers by value, texts by their German order.
    auto kleiner = [&](int a, int b) {
        const Schluessel& x = schluessel.at(a);
        const Schluessel& y = schluessel.at(b);
        if (x.zahl != y.zahl)
            return x.zahl;
        if (x.zahl)
            return x.wert < y.wert;
        return sortierung.compare(x.text, y.text) < 0;
    };
    // Descending swaps the arguments instead of negating the result, which keeps the ordering
    // strict and leaves equal rows in their former order both ways. "10", "Abc", "9" become 9, 10,
    // Abc ascending and Abc, 10, 9 descending.
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](int a, int b) { return aufsteigend ? kleiner(a, b) : kleiner(b, a); });

    beginResetModel();
    // Rows are overwritten in place, so the old state is read from copies. With one fixed row and
    // ordnung = {3, 1, 2}, row 1 takes old row 3, and row 2 must then still find old row 1.
    QVector<Zelle> zellen = m_zellen;
    QVector<bool> verborgen = m_zeileVerborgen;
    QVector<bool> verbinden = m_zeileVerbinden;
    QVector<int> hoehen = m_zeilenHoehen;
    for (int i = 0; i < ordnung.size(); ++i) {
        const int ziel = erste + i;
        const int quelle = ordnung.at(i);
        for (int s = 0; s < m_spalten; ++s)
            m_zellen[qsizetype(ziel) * m_spalten + s] = zellen.at(qsizetype(quelle) * m_spalten + s);
        // Flags and heights belong to the row and move with its cells; a cell's formatting moves
        // inside Zelle as its number, so m_formate stays untouched.
        m_zeileVerborgen[ziel] = verborgen.at(quelle);
        m_zeileVerbinden[ziel] = verbinden.at(quelle);
        m_zeilenHoehen[ziel] = hoehen.at(quelle);
    }
    endResetModel();
    darstellungMelden();
}

int FlexTabelle::gesamtBreite() const
{
    int summe = 0;
    for (const Spalte& s : m_spaltenInfo)
        if (!s.verborgen)
            summe += s.breite;
    return summe;
}
