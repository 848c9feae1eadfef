#include "itemreport/einzelbericht.h"

#include "itemized/einzelnachweise.h"
#include "grundwerte/datum.h"
#include "grundwerte/zahl.h"

#include <QDate>
#include <algorithm>
#include <climits>
#include <vector>
#include <cmath>

namespace kassolo {

namespace EinzelBericht {

namespace {
constexpr qint64 kHellgelb = 0xC0FFFF;
constexpr qint64 kMarine = 0x800000;
const QString kGeldFormat = QStringLiteral("#,##0.00");
constexpr int kBreiten[kSpalten] = {1020, 795, 1020, 1020, 1020, 1020, 3495};

// Stored dates are ISO text (a time after the date is ignored); texts of older imports in
// German notation are taken too. Anything else is no date. *tag gets yyyymmdd (0 without a
// date), the date order as a number.
QString datumText(const QString& roh, int* tag)
{
    *tag = 0;
    const QDate d = Datum::gespeichertOderDeutsch(roh);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return QString();
    *tag = d.year() * 10000 + d.month() * 100 + d.day();
    // A date read as ISO text begins with that text: the tables of a year hold tens of
    // thousands of entries, so it is taken rather than written anew.
    const QString s = roh.trimmed();
    return s.size() >= 10 && s.at(4) == u'-' ? s.left(10) : d.toString(Qt::ISODate);
}

// A stored number as plain German text, as many decimals as it has ("2,5"); empty when
// the field is empty. A text that is no number is shown as it stands.
QString zahlText(const Datenbank::Leser& q, int spalte)
{
    if (q.istNull(spalte))
        return QString();
    bool ok = false;
    const double z = q.zahl(spalte, &ok);
    if (!ok || !std::isfinite(z))
        return q.text(spalte);
    return Zahl::text(z, Zahl::hoechstens(10));
}

// Where an entry goes in the date order. Rows of one date keep the order they are read
// in: kind and month (the table), then as the table lists them (Datum as stored, NULL
// first, then lfdnr). Rows without a date go to the end in the same order.
struct Platz {
    int tag;     // yyyymmdd; INT_MAX without a date
    int tabelle; // the table's place in reading order
    bool rohDa;  // false: Datum is NULL
    bool iso;    // Datum is stored as the date's own ISO text: equal to every other such of its day
    qint64 lfdnr;
    qsizetype eintrag; // also the place of the stored Datum text
};

bool vor(const Platz& a, const Platz& b, const QList<QString>& roh)
{
    if (a.tag != b.tag)
        return a.tag < b.tag;
    if (a.tabelle != b.tabelle)
        return a.tabelle < b.tabelle;
    if (a.rohDa != b.rohDa)
        return !a.rohDa;
    if (!(a.iso && b.iso))
        if (const int c = roh.at(a.eintrag).compare(roh.at(b.eintrag)))
            return c < 0;
    return a.lfdnr < b.lfdnr;
}

// Appends the entries of one itemized table (those with an amount) and their places.
void tabelleLesen(Datenbank& db, const QString& tabelle, int spalte, int tabellenNr, QVector<Eintrag>& ziel,
                  std::vector<Platz>& plaetze, QList<QString>& roh)
{
    Datenbank::Leser q(
        db, QStringLiteral("SELECT Datum, Stck, Einzelpreis, Euro, Beschreibung, lfdnr FROM \"%1\"").arg(tabelle));
    while (q.naechste()) {
        bool ok = false;
        const double euro = q.zahl(3, &ok);
        if (!ok || !std::isfinite(euro))
            continue;
        Eintrag e;
        e.euro = Geld::ausDouble(euro);
        if (e.euro.istNull())
            continue;
        const bool rohDa = !q.istNull(0);
        roh.push_back(rohDa ? q.text(0) : QString());
        int tag = 0;
        e.datum = rohDa ? datumText(roh.constLast(), &tag) : QString();
        e.stck = zahlText(q, 1);
        e.preis = zahlText(q, 2);
        e.spalte = spalte;
        e.text = q.istNull(4) ? QString() : q.text(4);
        plaetze.push_back({tag > 0 ? tag : INT_MAX, tabellenNr, rohDa,
                           tag > 0 && roh.constLast().size() == 10 && e.datum == roh.constLast(), q.ganzzahl(5),
                           ziel.size()});
        ziel.push_back(std::move(e));
    }
}

// A computed amount as cell text: plain decimals, the column's format groups them.
QString geldText(Geld g) { return g.textOhneGruppen(); }
} // namespace

// ---- detail view ----

QList<Kategorie> kategorien(const RecordSet& rs)
{
    QList<Kategorie> liste;
    const int nrSpalte = rs.feldIndex(QStringLiteral("nr"));
    const int nameSpalte = rs.feldIndex(QStringLiteral("Kname"));
    liste.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i)
        liste.append({rs.wert(i, nrSpalte).toLongLong(), rs.wert(i, nameSpalte).toString()});
    return liste;
}

QStringList detailFelder()
{
    return {QStringLiteral("lfdnr"), QStringLiteral("Datum"),       QStringLiteral("Beschreibung"),
            QStringLiteral("Stck"),  QStringLiteral("Einzelpreis"), QStringLiteral("Euro")};
}

bool detailBinden(RecordSet& rs, Art art, int monat, qint64 nr)
{
    const QString tabelle = Jahresbuch::einzelTabelle(art, monat);
    if (monat < 1 || monat > 12 || tabelle.isEmpty())
        return false;
    // An entry filed in this month's table with a date of another month is not shown.
    return rs.setRecordSource(QStringLiteral("select nr,lfdnr,Datum,Beschreibung,Stck,Einzelpreis,Euro from %1 "
                                             "WHERE nr = ? and CAST(strftime('%m', Datum) AS INTEGER) = ? "
                                             "Order by Datum, lfdnr")
                                  .arg(tabelle),
                              {nr, monat});
}

Geld detailSumme(const RecordSet& rs) { return Einzelnachweise::monatsSumme(rs); }

QString detailTitel(const QString& kname, const QString& monatsName)
{
    return QStringLiteral("Konto ") + kname + QStringLiteral("   Monat  ") + monatsName;
}

// ---- the tables ----

QString titel(Tabelle t, int jahr, int monat)
{
    const QString j = QString::number(jahr);
    switch (t) {
    case Tabelle::Einnahmen: return QStringLiteral("Jahresübersicht Einzelnachweise Einnahmen  ") + j;
    case Tabelle::FixeKosten: return QStringLiteral("Jahresübersicht Einzelnachweise fixe Kosten  ") + j;
    case Tabelle::SonstigeKosten: return QStringLiteral("Jahresübersicht Einzelnachweise sonstige Kosten ") + j;
    case Tabelle::JahrAlle: return QStringLiteral("Jahresübersicht ") + j;
    case Tabelle::Monat: break;
    }
    return QStringLiteral("Monatsübersicht ") + QString::number(monat);
}

QString schliessenText(Tabelle t)
{
    return t == Tabelle::Monat ? QStringLiteral("Tabelle Monatsübersicht  schließen")
                               : QStringLiteral("Tabelle Jahresübersicht  schließen");
}

Bericht lesen(Datenbank& db, Tabelle t, int jahr, int monat)
{
    Bericht b;
    b.art = t;
    b.titel = titel(t, jahr, monat);
    b.alleArten = t == Tabelle::JahrAlle || t == Tabelle::Monat;

    QList<Art> arten;
    switch (t) {
    case Tabelle::Einnahmen: arten = {Art::Ein}; break;
    case Tabelle::FixeKosten: arten = {Art::Fix}; break;
    case Tabelle::SonstigeKosten: arten = {Art::Sonst}; break;
    case Tabelle::JahrAlle:
    case Tabelle::Monat: arten = {Art::Ein, Art::Fix, Art::Sonst}; break;
    }
    QList<int> monate;
    if (t != Tabelle::Monat) {
        for (int m = 1; m <= 12; ++m)
            monate << m;
    } else if (monat >= 1 && monat <= 12) {
        monate << monat;
    }

    // Table names come from the fixed list of the book only.
    struct Quelle {
        QString tabelle;
        int spalte;
    };
    QList<Quelle> quellen;
    QStringList zaehlen;
    for (Art art : arten) {
        // Income stands under "Einnahmen" only where the table has a column for spending.
        const int spalte = b.alleArten && art == Art::Ein ? SpEinnahmen : SpBetrag;
        for (int m : monate) {
            const QString tabelle = db.tabellenName(Jahresbuch::einzelTabelle(art, m));
            if (tabelle.isEmpty())
                continue;
            quellen.append({tabelle, spalte});
            zaehlen << QStringLiteral("(SELECT count(*) FROM \"%1\")").arg(tabelle);
        }
    }
    // Room for every row at once: lists of hundreds of thousands of entries grown step by
    // step would be moved again and again.
    std::vector<Platz> plaetze;
    QVector<Eintrag> gelesen;
    QList<QString> roh;
    if (!zaehlen.isEmpty()) {
        Datenbank::Leser anzahl(db, QStringLiteral("SELECT ") + zaehlen.join(QLatin1Char('+')));
        if (anzahl.naechste()) {
            const qsizetype n = qsizetype(std::max<qint64>(0, anzahl.ganzzahl(0)));
            plaetze.reserve(size_t(n));
            gelesen.reserve(n);
            roh.reserve(n);
        }
    }
    for (int i = 0; i < quellen.size(); ++i)
        tabelleLesen(db, quellen.at(i).tabelle, quellen.at(i).spalte, i, gelesen, plaetze, roh);

    // Date order (see Platz); the rows are moved, not copied, into it.
    std::sort(plaetze.begin(), plaetze.end(), [&roh](const Platz& a, const Platz& b) { return vor(a, b, roh); });
    b.eintraege.reserve(gelesen.size());
    for (const Platz& p : plaetze)
        b.eintraege.push_back(std::move(gelesen[p.eintrag]));

    for (Eintrag& e : b.eintraege) {
        (e.spalte == SpEinnahmen ? b.summen.einnahmen : b.summen.betrag) += e.euro;
        e.saldo = b.summen.saldo();
    }
    return b;
}

Summen summen(const Bericht& b, const QList<int>& eintraege)
{
    Summen s;
    for (int i : eintraege) {
        if (i < 0 || i >= b.eintraege.size())
            continue;
        const Eintrag& e = b.eintraege.at(i);
        (e.spalte == SpEinnahmen ? s.einnahmen : s.betrag) += e.euro;
    }
    return s;
}

void tabelleFuellen(FlexTabelle& t, const Bericht& b)
{
    QList<int> alle;
    alle.reserve(b.eintraege.size());
    for (int i = 0; i < b.eintraege.size(); ++i)
        alle << i;
    tabelleFuellen(t, b, alle);
}

void tabelleFuellen(FlexTabelle& t, const Bericht& b, const QList<int>& nur)
{
    QList<int> zeilen;
    zeilen.reserve(nur.size());
    for (int i : nur)
        if (i >= 0 && i < b.eintraege.size())
            zeilen << i;
    const Summen s = summen(b, zeilen);

    t.leeren();
    t.setSpalten(kSpalten);
    t.setFesteZeilen(1);
    t.setFesteSpalten(0);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(8.25);
    t.setSchrift(schrift);
    for (int sp = 0; sp < kSpalten; ++sp) {
        t.setSpaltenBreite(sp, kBreiten[sp]);
        t.setSpaltenFormat(sp, sp >= SpPreis && sp <= SpSaldo ? kGeldFormat : QString());
        t.setSpaltenDatum(sp, sp == SpDatum);
        t.setSpaltenAusrichtung(sp, FlexTabelle::Allgemein);
        t.setSpalteVerborgen(sp, !b.alleArten && (sp == SpEinnahmen || sp == SpSaldo));
    }
    const int summenZeile = int(zeilen.size()) + 1;
    t.setZeilen(summenZeile + 1);

    const QString betragKopf =
        b.alleArten || b.art != Tabelle::Einnahmen ? QStringLiteral("Ausgaben") : QStringLiteral("Einnahmen");
    t.setText(0, SpDatum, QStringLiteral("Datum"));
    t.setText(0, SpStck, QStringLiteral("Stck."));
    t.setText(0, SpPreis, QStringLiteral("Einzelpreis"));
    t.setText(0, SpEinnahmen, b.alleArten ? QStringLiteral("Einnahmen") : QString());
    t.setText(0, SpBetrag, betragKopf);
    t.setText(0, SpSaldo, b.alleArten ? QStringLiteral("Saldo") : QString());
    t.setText(0, SpText, QStringLiteral("Text"));

    for (int k = 0; k < zeilen.size(); ++k) {
        const Eintrag& e = b.eintraege.at(zeilen.at(k));
        const int z = k + 1;
        t.setText(z, SpDatum, e.datum);
        t.setText(z, SpStck, e.stck);
        t.setText(z, SpPreis, e.preis);
        t.setText(z, e.spalte, geldText(e.euro));
        t.setText(z, SpText, e.text);
        if (b.alleArten)
            t.setText(z, SpSaldo, geldText(e.saldo));
    }

    // Every total is the total of its column, also when it is 0 or negative.
    t.setText(summenZeile, SpDatum, QStringLiteral("Summe"));
    t.setText(summenZeile, SpBetrag, geldText(s.betrag));
    if (b.alleArten) {
        t.setText(summenZeile, SpEinnahmen, geldText(s.einnahmen));
        t.setText(summenZeile, SpSaldo, geldText(s.saldo()));
    }
    t.setHintergrund(summenZeile, 0, summenZeile, kSpalten - 1, kHellgelb);
    t.setLinien(summenZeile, 0, summenZeile, kSpalten - 1, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, kMarine);
}

} // namespace EinzelBericht

} // namespace kassolo
