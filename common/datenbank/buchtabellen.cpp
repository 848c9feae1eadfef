/*
 * Maps a kind of category and a month to the table and field names of a book, and reads one such
 * table into plain rows. The name functions hold no state and answer an index out of range with an
 * empty string. The reader loads the table, sorts it, settles once which columns to take and how
 * to convert each, then walks the rows. The result is handed over only at the end, so a failed
 * read leaves the caller's table as it was.
 */
#include "datenbank/buchtabellen.h"

#include "grundwerte/monate.h"

#include <algorithm>

namespace {
// Both arrays are indexed by art and must keep the same order: art 2 is "SonstigeKosten" here and
// "Son" below.
const char* kKategorien[Buchtabellen::Arten] = {"Einnahmen", "FixeKosten", "SonstigeKosten"};
const char* kEinzelArt[Buchtabellen::Arten] = {"Ein", "Fix", "Son"};
} // namespace

QString Buchtabellen::kategorieTabelle(int art)
{
    return art >= 0 && art < Arten ? QLatin1String(kKategorien[art]) : QString();
}

QString Buchtabellen::einzelTabelle(int art, int monat)
{
    if (art < 0 || art >= Arten || monat < 1 || monat > 12)
        return QString();
    return QStringLiteral("ez") + QLatin1String(kEinzelArt[art]) + Monate::kurz(monat);
}

QStringList Buchtabellen::kategorieFelder()
{
    QStringList f = {QStringLiteral("lfdnr"), QStringLiteral("Kname"), QStringLiteral("Durchschnitt"),
                     QStringLiteral("Steuer")};
    // Three fields per month after the four fixed ones make 40: month m starts at index 4 + 3 * (m
    // - 1), so December takes 37 to 39.
    for (int m = 1; m <= 12; ++m) {
        const QString p = Monate::feldPraefix(m);
        f << p + QStringLiteral("Euro") << p + QStringLiteral("Erledigt") << p + QStringLiteral("B");
    }
    return f;
}

bool Buchtabellen::istKategorieMarke(const QString& feld)
{
    return feld.compare(QLatin1String("Steuer"), Qt::CaseInsensitive) == 0 ||
           feld.endsWith(QLatin1String("Erledigt"), Qt::CaseInsensitive);
}

QStringList Buchtabellen::summenFelder()
{
    return {QStringLiteral("EinnahmenGes"), QStringLiteral("FixeKostGes"), QStringLiteral("SonstKostGes"),
            QStringLiteral("AusgabenGes"), QStringLiteral("Saldo")};
}

QStringList Buchtabellen::einzelFelder()
{
    return {QStringLiteral("Datum"), QStringLiteral("Beschreibung"), QStringLiteral("Stck"),
            QStringLiteral("Einzelpreis"), QStringLiteral("Euro")};
}

bool Buchtabellen::lesen(const AltDatenbank& db, const QString& tabelle, const QStringList& felder,
                         const QStringList& sortierung, Tabelle* ergebnis, QString* meldung)
{
    auto t = db.lesen(tabelle, QString(), meldung);
    if (!t)
        return false;
    // Stable sorts from the last key to the first leave the first one deciding.
    for (auto it = sortierung.crbegin(); it != sortierung.crend(); ++it)
        if (!t->sortieren(*it)) {
            if (meldung)
                *meldung = QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(db.tabellenName(tabelle), *it);
            return false;
        }
    Tabelle gelesen;
    QList<int> spalten;
    QList<bool> marken;
    // The field name alone does not decide: a "Steuer" in a table that is no category table keeps
    // its ordinary storage value.
    bool kategorie = false;
    for (int art = 0; art < Arten; ++art)
        kategorie = kategorie || tabelle.compare(kategorieTabelle(art), Qt::CaseInsensitive) == 0;
    // A field the table lacks is skipped without an error and later ones move up: without Steuer,
    // janEuro sits at index 3, not 4. Callers must therefore find columns through felder. The
    // three lists grow together, so index i means the same column in each.
    for (const QString& f : felder)
        if (const int s = t->feldIndex(f); s >= 0) {
            spalten << s;
            gelesen.felder << f;
            marken << (kategorie && istKategorieMarke(f));
        }
    gelesen.zeilen.reserve(t->recordCount());
    for (int z = 0; z < t->recordCount(); ++z) {
        QVariantList zeile;
        zeile.reserve(spalten.size());
        for (int i = 0; i < spalten.size(); ++i) {
            const QVariant w = t->wert(z, spalten.at(i));
            zeile << (marken.at(i) ? QVariant(Satzliste::alsFlag(w) ? 1 : 0) : Satzliste::alsSpeicherwert(w, false));
        }
        gelesen.zeilen << zeile;
    }
    *ergebnis = std::move(gelesen);
    return true;
}
