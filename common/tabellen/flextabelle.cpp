/*
 * Keeps a table's texts and looks in one flat list, row after row, and serves them to Qt views
 * through the model interface and to the HTML export through FlexTabelleHtml. Cells don't carry
 * their formatting; they hold a number into a shared list of distinct formats, whose entry 0 is
 * the fallback. Setters change the stored state and note what changed, and a single queued call to
 * melden then sends the signals, so a burst of changes costs the views one update. Size changes
 * and emptying instead go through Qt's begin/end calls, between which the lists and the counts
 * must change together. Texts stay as they were set; number and date formats are applied when a
 * cell is read for display.
 */
#include "tabellen/flextabelle.h"
#include "tabellen/flextabelleintern.h"

#include "grundwerte/datum.h"
#include "grundwerte/farben.h"
#include "grundwerte/geld.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include <QCollator>
#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace FlexTabelleIntern {

// A cell text read as a number (Zahl::Zelle): "1234.5" as stored, "1.234,56" as shown.
bool zahlLesen(const QString& roh, double* wert)
{
    // Nothing is written to *wert unless the whole reading succeeds, so a caller's preset value
    // survives empty text and plain words.
    const QString t = roh.trimmed();
    if (t.isEmpty())
        return false;
    const QChar c0 = t.at(0);
    if (!c0.isDigit() && c0 != QLatin1Char('-') && c0 != QLatin1Char('+') && c0 != QLatin1Char('.') &&
        c0 != QLatin1Char(','))
        return false; // quick way out for the many plain texts
    // A lone sign or comma gets past the first-character check, so the decision about what counts
    // as a number lies here.
    const std::optional<double> d = Zahl::lesen(t, Zahl::Zelle);
    if (!d)
        return false;
    *wert = *d;
    return true;
}

} // namespace FlexTabelleIntern

using namespace FlexTabelleIntern;

namespace {
// What formatLesen finds in a column's format. stellen counts all places after the point, the
// optional ones included, so optional is at most stellen. While gueltig is false the other fields
// mean nothing and the text is shown unchanged.
struct ZahlFormat {
    bool gueltig = false;
    int stellen = 0;
    int optional = 0; // trailing '#' after the point: decimals dropped when they are 0
    bool gruppen = false;
};

// "#,##0.00", "0.00", "#,##0", "#,##0.##": decimals from the digits after the point
// ('#' ones only where they are not 0), groups when there is a comma before it. Anything
// else shows the text as it stands.
ZahlFormat formatLesen(const QString& f)
{
    ZahlFormat z;
    if (f.isEmpty())
        return z;
    const int punkt = f.indexOf(QLatin1Char('.'));
    const QString vorne = punkt < 0 ? f : f.left(punkt);
    const QString hinten = punkt < 0 ? QString() : f.mid(punkt + 1);
    // A foreign character on either side of the point returns z with gueltig still false. A second
    // point or a comma among the decimals counts as foreign too.
    for (const QChar c : vorne)
        if (c != QLatin1Char('#') && c != QLatin1Char('0') && c != QLatin1Char(','))
            return z;
    for (const QChar c : hinten)
        if (c != QLatin1Char('#') && c != QLatin1Char('0'))
            return z;
    z.gueltig = true;
    z.stellen = int(hinten.size());
    // Counts back from the end and stops at the first '0': "0.0#" gives stellen 2 and optional 1,
    // "#,##0.##" gives 2 and 2.
    for (int i = int(hinten.size()) - 1; i >= 0 && hinten.at(i) == QLatin1Char('#'); --i)
        ++z.optional;
    z.gruppen = vorne.contains(QLatin1Char(','));
    return z;
}

// Takes bare digits without a sign; "-123" would come out as "-.123". A point goes in wherever the
// number of digits still to come is a multiple of three: "1234567" gets one before the 2 and one
// before the 5, giving "1.234.567".
QString gruppiert(const QString& ziffern)
{
    QString aus;
    const int n = int(ziffern.size());
    aus.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            aus += QLatin1Char('.');
        aus += ziffern.at(i);
    }
    return aus;
}

// German display of a number. Up to four decimals it goes through Geld's fixed point, so
// a text "1234.565" is rounded as written (half away from zero), not as its binary value.
QString zahlText(double wert, const ZahlFormat& f)
{
    // The fixed point holds four decimals, so longer formats can't use it. The limit on the size
    // keeps the scaled value, at most 9e17, well inside a qint64.
    if (f.stellen > 4 || std::fabs(wert) > 9.0e13)
        return Zahl::text(wert, Zahl::fest(f.stellen, f.gruppen));
    // Example with two decimals and groups: 1234.565 is 12345650 in ten-thousandths and teiler is
    // 100. Adding 50 and dividing gives 123457, which splits into 1234 and 57 and is shown as
    // "1.234,57".
    const qint64 roh = Geld::ausDouble(wert).roh();
    qint64 teiler = 1;
    for (int i = f.stellen; i < 4; ++i)
        teiler *= 10;
    const bool negativ = roh < 0;
    // Rounding works on the amount without its sign, because integer division cuts towards zero
    // and adding half would round negative values the wrong way.
    const qint64 betrag = negativ ? -roh : roh;
    const qint64 gerundet = (betrag + teiler / 2) / teiler;
    qint64 stellenTeiler = 1;
    for (int i = 0; i < f.stellen; ++i)
        stellenTeiler *= 10;
    QString ganz = QString::number(gerundet / stellenTeiler);
    if (f.gruppen)
        ganz = gruppiert(ganz);
    // The sign depends on the rounded value: -0.001 with two decimals rounds to 0 and shows
    // "0,00", not "-0,00".
    QString aus = (negativ && gerundet != 0 ? QStringLiteral("-") : QString()) + ganz;
    if (f.stellen > 0) {
        // Padding with zeros keeps the places right: 5 hundredths must read "05". Then up to
        // optional zeros are cut from the end, so with "#,##0.##" 12.5 shows "12,5" and 12 shows
        // "12" without a comma.
        QString nachkomma = QStringLiteral("%1").arg(gerundet % stellenTeiler, f.stellen, 10, QLatin1Char('0'));
        for (int i = 0; i < f.optional && nachkomma.endsWith(QLatin1Char('0')); ++i)
            nachkomma.chop(1);
        if (!nachkomma.isEmpty())
            aus += QLatin1Char(',') + nachkomma;
    }
    return aus;
}

// Text that can't be read as a date is shown as it stands, so nothing entered in a date column
// disappears from view.
QString datumText(const QString& text)
{
    const QDate d = Datum::gespeichertOderDeutsch(text);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : text;
}
} // namespace

FlexTabelle::FlexTabelle(QObject* parent) : QAbstractTableModel(parent)
{
    // 8.25 points are 11 pixels at 96 dots per inch.
    m_schrift = QFont(QStringLiteral("Arial"));
    m_schrift.setPointSizeF(8.25);
}

// ---- size -------------------------------------------------------------------------

// A list resized to an exact size keeps exactly that capacity, so a table grown row by
// row would move all its cells at every row. Growing the capacity by half again keeps
// building a table of many thousand rows linear.
void FlexTabelle::platzFuer(int zeilen)
{
    // Multiplied as qsizetype, since rows times columns could overflow an int. With room for 300
    // cells and 303 needed, 450 are reserved, so the next rows move nothing.
    const qsizetype zellen = qsizetype(zeilen) * m_spalten;
    if (zellen > m_zellen.capacity())
        m_zellen.reserve(std::max(zellen, m_zellen.capacity() + m_zellen.capacity() / 2));
    // One capacity stands for all three row lists; they are reserved together and must keep
    // growing together.
    if (zeilen > m_zeileVerborgen.capacity()) {
        const qsizetype n = std::max(qsizetype(zeilen), m_zeileVerborgen.capacity() + m_zeileVerborgen.capacity() / 2);
        m_zeileVerborgen.reserve(n);
        m_zeileVerbinden.reserve(n);
        m_zeilenHoehen.reserve(n);
    }
}

// A negative count becomes 0. Because the cells lie row after row, rows can be added or cut at the
// end without moving the others; the texts of cut rows are gone even if the table grows again.
void FlexTabelle::setZeilen(int anzahl)
{
    anzahl = std::max(0, anzahl);
    if (anzahl == m_zeilen)
        return;
    if (anzahl > m_zeilen) {
        // Qt wants the first and last new row, both inclusive: growing from 3 to 5 rows announces
        // 3 to 4. rowCount must give the old count until this call has returned.
        beginInsertRows(QModelIndex(), m_zeilen, anzahl - 1);
        platzFuer(anzahl);
        m_zellen.resize(qsizetype(anzahl) * m_spalten);
        m_zeileVerborgen.resize(anzahl);
        m_zeileVerbinden.resize(anzahl);
        m_zeilenHoehen.resize(anzahl);
        m_zeilen = anzahl;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), anzahl, m_zeilen - 1);
        // A merge that reaches into the cut rows is dropped whole, not shortened: with 5 rows
        // left, one over rows 2 to 5 disappears. Otherwise verbundenerBereich could return rows
        // that no longer exist.
        m_verbunden.erase(std::remove_if(m_verbunden.begin(), m_verbunden.end(),
                                         [anzahl](const auto& b) { return b.letzteZeile >= anzahl; }),
                          m_verbunden.end());
        m_zellen.resize(qsizetype(anzahl) * m_spalten);
        m_zeileVerborgen.resize(anzahl);
        m_zeileVerbinden.resize(anzahl);
        m_zeilenHoehen.resize(anzahl);
        m_zeilen = anzahl;
        endRemoveRows();
    }
    darstellungMelden();
}

// The column count is part of every cell's position, so each kept cell has to move: going from 3
// to 4 columns, row 2, column 1 goes from place 7 to place 9. That makes this costly on a large
// table, and best done before filling it. Columns that are cut lose their settings along with
// their cells.
void FlexTabelle::setSpalten(int anzahl)
{
    anzahl = std::max(0, anzahl);
    if (anzahl == m_spalten)
        return;
    QVector<Zelle> neu(qsizetype(m_zeilen) * anzahl);
    const int gemeinsam = std::min(anzahl, m_spalten);
    for (int z = 0; z < m_zeilen; ++z)
        for (int s = 0; s < gemeinsam; ++s)
            neu[qsizetype(z) * anzahl + s] = std::move(m_zellen[qsizetype(z) * m_spalten + s]);
    if (anzahl > m_spalten) {
        beginInsertColumns(QModelIndex(), m_spalten, anzahl - 1);
        m_zellen = std::move(neu);
        m_spaltenInfo.resize(anzahl);
        m_spalten = anzahl;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), anzahl, m_spalten - 1);
        m_verbunden.erase(std::remove_if(m_verbunden.begin(), m_verbunden.end(),
                                         [anzahl](const auto& b) { return b.letzteSpalte >= anzahl; }),
                          m_verbunden.end());
        m_zellen = std::move(neu);
        m_spaltenInfo.resize(anzahl);
        m_spalten = anzahl;
        endRemoveColumns();
    }
    darstellungMelden();
}

// The count isn't limited to the rows present; it is only compared with row numbers, so it may be
// set before the table is filled. The whole table is reported because display text, background and
// selectability all depend on it.
void FlexTabelle::setFesteZeilen(int n)
{
    m_festeZeilen = std::max(0, n);
    geaendert(0, 0, m_zeilen - 1, m_spalten - 1);
    darstellungMelden();
}

// Fixed columns change the background and selectability only. Their texts still get the column's
// number or date format, unlike those in fixed rows.
void FlexTabelle::setFesteSpalten(int n)
{
    m_festeSpalten = std::max(0, n);
    geaendert(0, 0, m_zeilen - 1, m_spalten - 1);
    darstellungMelden();
}

// Rows, columns, row heights and column settings stay; texts, formatting, merges and the hidden
// marks of rows go.
void FlexTabelle::leeren()
{
    beginResetModel();
    // Fresh cells in the same memory instead of resetting each one: a large table is emptied
    // at the cost of freeing its texts, and keeps its room for the next filling.
    const qsizetype zellen = m_zellen.size();
    m_zellen.clear();
    m_zellen.resize(zellen);
    // Entry 0 has to stay, since format falls back to it and formatNummer compares with it. The
    // lookup must be emptied along with the list, or formatNummer would hand out numbers beyond
    // its end.
    m_formate.resize(1);
    m_formatNummern.clear();
    m_zellGroessen = false;
    std::fill(m_zeileVerborgen.begin(), m_zeileVerborgen.end(), false);
    std::fill(m_zeileVerbinden.begin(), m_zeileVerbinden.end(), false);
    m_verbunden.clear();
    endResetModel();
    darstellungMelden();
}

// Returns the number of the new row, which can be filled at once. Rows can be appended one by one
// without moving all cells each time, because platzFuer reserves ahead.
int FlexTabelle::zeileAnhaengen()
{
    const int z = m_zeilen;
    beginInsertRows(QModelIndex(), z, z);
    platzFuer(z + 1);
    m_zellen.resize(qsizetype(z + 1) * m_spalten);
    m_zeileVerborgen.append(false);
    m_zeileVerbinden.append(false);
    m_zeilenHoehen.append(0);
    m_zeilen = z + 1;
    endInsertRows();
    return z;
}

// ---- cells ------------------------------------------------------------------------

FlexTabelle::Zelle* FlexTabelle::zelle(int zeile, int spalte)
{
    // Callers may pass any numbers: outside the table they get nullptr and do nothing or return a
    // default. The pointer leads into m_zellen and is good only until that list is resized or
    // replaced.
    if (zeile < 0 || spalte < 0 || zeile >= m_zeilen || spalte >= m_spalten)
        return nullptr;
    return &m_zellen[qsizetype(zeile) * m_spalten + spalte];
}

const FlexTabelle::Zelle* FlexTabelle::zelle(int zeile, int spalte) const
{
    if (zeile < 0 || spalte < 0 || zeile >= m_zeilen || spalte >= m_spalten)
        return nullptr;
    return &m_zellen[qsizetype(zeile) * m_spalten + spalte];
}

// Applies f to the formatting of a rectangle whose corners may come in any order and may lie
// partly outside the table. f runs once per distinct format, not once per cell, so it must depend
// on nothing but the format it is given.
template <typename F> void FlexTabelle::bereich(int z1, int s1, int z2, int s2, F f)
{
    if (z1 > z2)
        std::swap(z1, z2);
    if (s1 > s2)
        std::swap(s1, s2);
    // Clipping comes after the swap, so a range wholly outside the table ends up reversed and is
    // left alone.
    z1 = std::max(0, z1);
    s1 = std::max(0, s1);
    z2 = std::min(m_zeilen - 1, z2);
    s2 = std::min(m_spalten - 1, s2);
    if (z1 > z2 || s1 > s2)
        return;
    // The cells of a range share few formattings: each is changed once, and every cell
    // that had it gets the changed one.
    QHash<quint32, quint32> neu;
    for (int z = z1; z <= z2; ++z)
        for (int s = s1; s <= s2; ++s) {
            quint32& nummer = m_zellen[qsizetype(z) * m_spalten + s].format;
            // The keys are the numbers cells had before this call. Making 100 cells of format 0
            // bold calls f once, say with new number 1; the other 99 find 0 in the table and take
            // 1.
            const auto bekannt = neu.constFind(nummer);
            if (bekannt != neu.constEnd()) {
                nummer = *bekannt;
                continue;
            }
            // Works on a copy, because cells outside the range may share the entry and must keep
            // their look.
            Format geaendertesFormat = m_formate.at(nummer);
            f(geaendertesFormat);
            const quint32 alt = nummer;
            nummer = formatNummer(geaendertesFormat);
            neu.insert(alt, nummer);
        }
    geaendert(z1, s1, z2, s2);
}

// Gives entry 0 for a cell outside the table. The reference points into m_formate, so it must not
// be kept across a call that may add a format.
const FlexTabelle::Format& FlexTabelle::format(int zeile, int spalte) const
{
    const Zelle* c = zelle(zeile, spalte);
    return m_formate.at(c ? c->format : 0);
}

// Finds the number of an equal format or appends a new one. Entry 0 is compared directly because
// it is not entered in the lookup. Entries no cell uses any more stay until leeren, so numbers
// already given out remain valid.
quint32 FlexTabelle::formatNummer(const Format& f)
{
    if (f == m_formate.constFirst())
        return 0;
    const auto da = m_formatNummern.constFind(f);
    if (da != m_formatNummern.constEnd())
        return *da;
    const quint32 nummer = quint32(m_formate.size());
    m_formate.append(f);
    m_formatNummern.insert(f, nummer);
    return nummer;
}

// A new field of Format must be compared here too; otherwise formats that differ only in that
// field get the same number and cells take on each other's look.
bool FlexTabelle::Format::operator==(const Format& o) const
{
    return hintergrund == o.hintergrund && vordergrund == o.vordergrund && linienFarbe == o.linienFarbe &&
           linien == o.linien && fett == o.fett && kursiv == o.kursiv && eingraviert == o.eingraviert &&
           ausrichtung == o.ausrichtung && schriftGroesse == o.schriftGroesse;
}

// May only use fields that operator== compares, as equal formats must have equal hashes for the
// lookup to find them.
size_t qHash(const FlexTabelle::Format& f, size_t seed)
{
    return qHashMulti(seed, f.hintergrund, f.vordergrund, f.linienFarbe, f.linien, f.fett, f.kursiv, f.eingraviert,
                      f.ausrichtung, f.schriftGroesse);
}

// The text is kept exactly as given; a position outside the table is ignored.
void FlexTabelle::setText(int zeile, int spalte, const QString& text)
{
    Zelle* c = zelle(zeile, spalte);
    if (!c)
        return;
    c->text = text;
    geaendert(zeile, spalte, zeile, spalte);
    if (m_zeileVerbinden.value(zeile))
        darstellungMelden(); // equal neighbours may join or part
}

QString FlexTabelle::text(int zeile, int spalte) const
{
    const Zelle* c = zelle(zeile, spalte);
    return c ? c->text : QString();
}

QString FlexTabelle::anzeigeText(int zeile, int spalte) const
{
    const Zelle* c = zelle(zeile, spalte);
    if (!c || c->text.isEmpty())
        return QString();
    // Fixed rows hold headings: they are shown as written.
    if (zeile < m_festeZeilen)
        return c->text;
    // The column is known to exist, because zelle has already checked it. A date column takes
    // precedence over a number format.
    const Spalte& info = m_spaltenInfo.at(spalte);
    if (info.datum)
        return datumText(c->text);
    if (info.format.isEmpty())
        return c->text;
    const ZahlFormat f = formatLesen(info.format);
    double wert = 0;
    // Words in a number column, such as a note between amounts, are shown unchanged.
    if (!f.gueltig || !zahlLesen(c->text, &wert))
        return c->text;
    return zahlText(wert, f);
}

// Returns 0 for a missing cell, an empty one and text that is no number alike, so sums can run
// over mixed columns; a caller who must tell these from a real 0 has to look at text.
double FlexTabelle::zahl(int zeile, int spalte) const
{
    double wert = 0;
    const Zelle* c = zelle(zeile, spalte);
    return c && zahlLesen(c->text, &wert) ? wert : 0.0;
}

// ---- cell formatting ----------------------------------------------------------------

void FlexTabelle::setZellAusrichtung(int z1, int s1, int z2, int s2, Ausrichtung a)
{
    bereich(z1, s1, z2, s2, [a](Format& c) { c.ausrichtung = qint8(a); });
}

void FlexTabelle::setZellSchriftGroesse(int z1, int s1, int z2, int s2, double punkte)
{
    // 0 takes the cell's own size away again, and zellSchrift then uses the table's; negative
    // sizes count as 0.
    bereich(z1, s1, z2, s2, [punkte](Format& c) { c.schriftGroesse = float(std::max(0.0, punkte)); });
    // Once set, the mark stays even when the sizes are taken back; leeren clears it.
    m_zellGroessen = m_zellGroessen || punkte > 0;
    darstellungMelden(); // row heights follow
}

void FlexTabelle::setFett(int z1, int s1, int z2, int s2, bool fett)
{
    bereich(z1, s1, z2, s2, [fett](Format& c) { c.fett = fett; });
}

void FlexTabelle::setHintergrund(int z1, int s1, int z2, int s2, qint64 farbe)
{
    bereich(z1, s1, z2, s2, [farbe](Format& c) { c.hintergrund = farbe; });
}

void FlexTabelle::setVordergrund(int z1, int s1, int z2, int s2, qint64 farbe)
{
    bereich(z1, s1, z2, s2, [farbe](Format& c) { c.vordergrund = farbe; });
}

void FlexTabelle::setLinien(int z1, int s1, int z2, int s2, int linien, qint64 farbe)
{
    bereich(z1, s1, z2, s2, [linien, farbe](Format& c) {
        // Bits other than the top and bottom line are dropped before the value is narrowed to a
        // quint8.
        c.linien = quint8(linien & (LinieOben | LinieUnten));
        c.linienFarbe = farbe;
    });
}

void FlexTabelle::setEingraviert(int z1, int s1, int z2, int s2, bool an)
{
    bereich(z1, s1, z2, s2, [an](Format& c) { c.eingraviert = an; });
}

bool FlexTabelle::fett(int zeile, int spalte) const { return format(zeile, spalte).fett; }

bool FlexTabelle::kursiv(int zeile, int spalte) const { return format(zeile, spalte).kursiv; }

qint64 FlexTabelle::hintergrund(int zeile, int spalte) const { return format(zeile, spalte).hintergrund; }

qint64 FlexTabelle::vordergrund(int zeile, int spalte) const { return format(zeile, spalte).vordergrund; }

int FlexTabelle::linien(int zeile, int spalte) const { return format(zeile, spalte).linien; }

qint64 FlexTabelle::linienFarbe(int zeile, int spalte) const { return format(zeile, spalte).linienFarbe; }

bool FlexTabelle::eingraviert(int zeile, int spalte) const { return format(zeile, spalte).eingraviert; }

void FlexTabelle::setFestFarbe(qint64 farbe)
{
    m_festFarbe = farbe;
    geaendert(0, 0, m_zeilen - 1, m_spalten - 1);
}

void FlexTabelle::setGitterLinien(bool an)
{
    if (m_gitterLinien == an)
        return;
    m_gitterLinien = an;
    geaendert(0, 0, m_zeilen - 1, m_spalten - 1);
}

// Starts from the table's font and only adds to it: if that font is bold, a cell with fett false
// is bold as well.
QFont FlexTabelle::zellSchrift(int zeile, int spalte) const
{
    QFont f = m_schrift;
    const Format& c = format(zeile, spalte);
    if (c.fett)
        f.setBold(true);
    if (c.kursiv)
        f.setItalic(true);
    if (c.schriftGroesse > 0)
        f.setPointSizeF(c.schriftGroesse);
    return f;
}

Qt::Alignment FlexTabelle::zellAusrichtung(int zeile, int spalte) const
{
    const Zelle* c = zelle(zeile, spalte);
    const Format& f = format(zeile, spalte);
    // The cell's own alignment comes first, then the column's; a negative value means the cell has
    // none.
    int a = f.ausrichtung >= 0 ? f.ausrichtung : int(spaltenAusrichtung(spalte));
    switch (a) {
    case Links: return Qt::AlignLeft | Qt::AlignVCenter;
    case Zentriert: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Rechts: return Qt::AlignRight | Qt::AlignVCenter;
    default: break;
    }
    double wert = 0;
    // With general alignment the stored text decides, not the shown one: numbers go right,
    // everything else left, including empty cells.
    return (c && zahlLesen(c->text, &wert) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// ---- merges -------------------------------------------------------------------------

void FlexTabelle::verbinden(int z1, int s1, int z2, int s2)
{
    // Unlike the formatting setters, this doesn't clip: a range reaching outside the table is
    // ignored whole, as is a single cell.
    if (z1 > z2)
        std::swap(z1, z2);
    if (s1 > s2)
        std::swap(s1, s2);
    if (z1 < 0 || s1 < 0 || z2 >= m_zeilen || s2 >= m_spalten || (z1 == z2 && s1 == s2))
        return;
    m_verbunden.append({z1, s1, z2, s2});
    darstellungMelden();
}

void FlexTabelle::setZeileVerbinden(int zeile, bool an)
{
    if (zeile < 0 || zeile >= m_zeilen)
        return;
    m_zeileVerbinden[zeile] = an;
    darstellungMelden();
}

// Merges set by verbinden come first, and where two overlap the earlier one wins. Only then does a
// joined row count: with texts A, A, B, A, column 1 gives columns 0 to 1, while column 3 stays
// alone.
HtmlTabellenQuelle::Bereich FlexTabelle::verbundenerBereich(int zeile, int spalte) const
{
    HtmlTabellenQuelle::Bereich b{zeile, spalte, zeile, spalte};
    if (zeile < 0 || spalte < 0 || zeile >= m_zeilen || spalte >= m_spalten)
        return b;
    for (const auto& v : m_verbunden)
        if (zeile >= v.ersteZeile && zeile <= v.letzteZeile && spalte >= v.ersteSpalte && spalte <= v.letzteSpalte)
            return v;
    if (m_zeileVerbinden.at(zeile)) {
        const QString& t = m_zellen.at(qsizetype(zeile) * m_spalten + spalte).text;
        // Empty cells are equal too, but must not run together into one wide cell.
        if (t.isEmpty())
            return b;
        // Compares stored texts, so two cells that merely look alike after formatting stay apart.
        auto gleich = [&](int s) { return m_zellen.at(qsizetype(zeile) * m_spalten + s).text == t; };
        while (b.ersteSpalte > 0 && gleich(b.ersteSpalte - 1))
            --b.ersteSpalte;
        while (b.letzteSpalte < m_spalten - 1 && gleich(b.letzteSpalte + 1))
            ++b.letzteSpalte;
    }
    return b;
}

// ---- model --------------------------------------------------------------------------

int FlexTabelle::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_zeilen; }
// Cells have no children, so a valid parent gets 0, as Qt expects of a table model.
int FlexTabelle::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_spalten; }

QVariant FlexTabelle::data(const QModelIndex& index, int role) const
{
    const Zelle* c = index.isValid() ? zelle(index.row(), index.column()) : nullptr;
    if (!c)
        return QVariant();
    const int z = index.row();
    const int s = index.column();
    switch (role) {
    case Qt::DisplayRole: return anzeigeText(z, s);
    case Qt::EditRole: return c->text;
    case Qt::FontRole: return zellSchrift(z, s);
    case Qt::TextAlignmentRole: return int(zellAusrichtung(z, s));
    // The cell's own colour wins over that of the fixed area. As 0 means no colour of its own, a
    // stored 0 never gives black here; an empty QVariant leaves the choice to the view.
    case Qt::BackgroundRole:
        if (const qint64 farbe = m_formate.at(c->format).hintergrund)
            return Farben::ausOle(farbe);
        if (z < m_festeZeilen || s < m_festeSpalten)
            return Farben::ausOle(m_festFarbe);
        return QVariant();
    case Qt::ForegroundRole:
        if (const qint64 farbe = m_formate.at(c->format).vordergrund)
            return Farben::ausOle(farbe);
        return QVariant();
    default: return QVariant();
    }
}

// Fixed cells can't be selected. No cell is marked editable, so views open no editor although
// EditRole returns the stored text.
Qt::ItemFlags FlexTabelle::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.row() < m_festeZeilen || index.column() < m_festeSpalten)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---- change reports -------------------------------------------------------------------

void FlexTabelle::geaendert(int z1, int s1, int z2, int s2)
{
    // Setters report the whole table without checking its size; with no rows or columns the last
    // number is -1 and nothing is noted.
    if (z2 < z1 || s2 < s1)
        return;
    // m_aZ1 below 0 means nothing is waiting. Otherwise the area grows to enclose both: changes at
    // row 1, column 1 and row 5, column 4 are reported as rows 1 to 5, columns 1 to 4.
    if (m_aZ1 < 0) {
        m_aZ1 = z1;
        m_aS1 = s1;
        m_aZ2 = z2;
        m_aS2 = s2;
    } else {
        m_aZ1 = std::min(m_aZ1, z1);
        m_aS1 = std::min(m_aS1, s1);
        m_aZ2 = std::max(m_aZ2, z2);
        m_aS2 = std::max(m_aS2, s2);
    }
    // However many cells change before the event loop runs again, one call is queued. Without a
    // running event loop in this object's thread no signal goes out.
    if (!m_meldungAnstehend) {
        m_meldungAnstehend = true;
        QMetaObject::invokeMethod(
            this, [this] { melden(); }, Qt::QueuedConnection);
    }
}

// For changes that affect more than cell contents, such as merges or row heights. It shares the
// waiting mark with geaendert, so one queued call serves both.
void FlexTabelle::darstellungMelden()
{
    m_darstellungAnstehend = true;
    if (!m_meldungAnstehend) {
        m_meldungAnstehend = true;
        QMetaObject::invokeMethod(
            this, [this] { melden(); }, Qt::QueuedConnection);
    }
}

void FlexTabelle::melden()
{
    m_meldungAnstehend = false;
    if (m_aZ1 >= 0) {
        // The table may have shrunk since the change was noted: rows 0 to 9 noted and 5 left gives
        // a last row of 4. If nothing of the area remains, no dataChanged is sent.
        const int z2 = std::min(m_aZ2, m_zeilen - 1);
        const int s2 = std::min(m_aS2, m_spalten - 1);
        if (m_aZ1 <= z2 && m_aS1 <= s2)
            emit dataChanged(index(m_aZ1, m_aS1), index(z2, s2));
        m_aZ1 = m_aS1 = m_aZ2 = m_aS2 = -1;
    }
    if (m_darstellungAnstehend) {
        // Cleared before the signal, so a receiver that asks for another report gets one in a
        // later pass.
        m_darstellungAnstehend = false;
        emit darstellungGeaendert();
    }
}

// ---- HTML export --------------------------------------------------------------------------

int FlexTabelleHtml::spaltenAnzahl() const { return m_t.spalten(); }
// The queries go straight to the table, so the export sees its state at that moment, including
// changes whose signals are still waiting.
int FlexTabelleHtml::zeilenAnzahl() const { return m_t.zeilen(); }
int FlexTabelleHtml::spaltenBreite(int spalte) const { return m_t.spaltenBreite(spalte); }
int FlexTabelleHtml::zeilenHoehe(int zeile) const { return m_t.zeilenHoehe(zeile); }
bool FlexTabelleHtml::spalteVerborgen(int spalte) const { return m_t.spalteVerborgen(spalte); }
bool FlexTabelleHtml::zeileVerborgen(int zeile) const { return m_t.zeileVerborgen(zeile); }
int FlexTabelleHtml::steuerelementBreite() const { return m_t.gesamtBreite(); }
int FlexTabelleHtml::festeZeilen() const { return m_t.festeZeilen(); }
int FlexTabelleHtml::festeSpalten() const { return m_t.festeSpalten(); }
HtmlTabellenQuelle::Bereich FlexTabelleHtml::verbundenerBereich(int zeile, int spalte) const
{
    return m_t.verbundenerBereich(zeile, spalte);
}
QString FlexTabelleHtml::anzeigeText(int zeile, int spalte) const { return m_t.anzeigeText(zeile, spalte); }
// Both sides use 0 for no colour of its own, so the value passes through unchanged.
qint64 FlexTabelleHtml::zellHintergrund(int zeile, int spalte) const { return m_t.hintergrund(zeile, spalte); }
qint64 FlexTabelleHtml::festHintergrund() const { return m_t.festFarbe(); }
qint64 FlexTabelleHtml::zellVordergrund(int zeile, int spalte) const { return m_t.vordergrund(zeile, spalte); }
bool FlexTabelleHtml::zellFett(int zeile, int spalte) const { return m_t.fett(zeile, spalte); }
bool FlexTabelleHtml::zellKursiv(int zeile, int spalte) const { return m_t.kursiv(zeile, spalte); }
// The nine alignments run top, centre, bottom within left, then centre, then right, so 1, 4 and 7
// are the vertically centred ones, matching zellAusrichtung. 9 lies outside them and means
// general. Only the column's setting is passed on, not alignments set for single cells.
int FlexTabelleHtml::spaltenAusrichtung(int spalte) const
{
    switch (m_t.spaltenAusrichtung(spalte)) {
    case FlexTabelle::Links: return 1;
    case FlexTabelle::Zentriert: return 4;
    case FlexTabelle::Rechts: return 7;
    default: return 9;
    }
}
int FlexTabelleHtml::spaltenDatentyp(int spalte) const { return m_t.spaltenDatum(spalte) ? Datum : Allgemein; }
QString FlexTabelleHtml::schriftName() const { return m_t.schrift().family(); }
