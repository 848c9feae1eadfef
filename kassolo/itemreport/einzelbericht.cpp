#include "itemreport/einzelbericht.h"

#include "itemized/einzelnachweise.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace EinzelBericht {

namespace {
constexpr qint64 kHellgelb = 0xC0FFFF;
constexpr qint64 kMarine = 0x800000;
const QString kGeldFormat = QStringLiteral("#,##0.00");
constexpr int kBreiten[kSpalten] = {1020, 795, 1020, 1020, 1020, 1020, 3495};

// Stored dates are ISO text (a time after the date is ignored); texts of older imports in
// German notation are taken too. Anything else is no date. The common ISO form is read
// by hand: the tables of a year hold tens of thousands of entries.
QString datumText(const QVariant& wert)
{
    if (wert.isNull())
        return QString();
    const QString s = wert.toString().trimmed();
    if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-' && (s.size() == 10 || !s.at(10).isDigit())) {
        bool ok1 = false, ok2 = false, ok3 = false;
        const int j = QStringView(s).left(4).toInt(&ok1), m = QStringView(s).mid(5, 2).toInt(&ok2),
                  t = QStringView(s).mid(8, 2).toInt(&ok3);
        if (ok1 && ok2 && ok3 && QDate::isValid(j, m, t))
            return s.left(10);
    }
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// A stored number as plain German text, as many decimals as it has ("2,5"); empty when
// the field is empty. A text that is no number is shown as it stands.
QString zahlText(const QVariant& wert)
{
    if (wert.isNull() || !wert.isValid())
        return QString();
    bool ok = false;
    const double z = wert.toDouble(&ok);
    if (!ok || !std::isfinite(z))
        return wert.toString();
    if (z == std::floor(z) && std::fabs(z) < 1e15)
        return QString::number(qint64(z)); // the usual quantity, quickly
    QString text = QString::number(z, 'f', 10);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(u'.', u',');
}

// The amount of an entry; false when it has none (empty, 0 or no number).
bool betragLesen(const QVariant& wert, Geld* betrag)
{
    if (wert.isNull() || !wert.isValid())
        return false;
    bool ok = false;
    const double d = wert.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    *betrag = Geld::ausDouble(d);
    return !betrag->istNull();
}

// Appends the entries of one itemized table in the order Datum, lfdnr.
void tabelleLesen(Datenbank& db, Art art, int monat, int spalte, QVector<Eintrag>& ziel)
{
    // Table names come from the fixed list of the book only.
    const QString tabelle = db.tabellenName(Jahresbuch::einzelTabelle(art, monat));
    if (tabelle.isEmpty())
        return;
    QSqlQuery q(db.verbindung());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Datum, Stck, Einzelpreis, Euro, Beschreibung FROM \"%1\" ORDER BY Datum, lfdnr")
                    .arg(tabelle)))
        return;
    while (q.next()) {
        Eintrag e;
        if (!betragLesen(q.value(3), &e.euro))
            continue;
        e.datum = datumText(q.value(0));
        e.stck = zahlText(q.value(1));
        e.preis = zahlText(q.value(2));
        e.spalte = spalte;
        e.text = q.value(4).toString();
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

    for (Art art : arten) {
        // Income stands under "Einnahmen" only where the table has a column for spending.
        const int spalte = b.alleArten && art == Art::Ein ? SpEinnahmen : SpBetrag;
        for (int m : monate)
            tabelleLesen(db, art, m, spalte, b.eintraege);
    }

    // Date order; rows of one date keep the order they were read in (kind, month, Datum,
    // lfdnr), rows without a date go to the end.
    std::stable_sort(b.eintraege.begin(), b.eintraege.end(), [](const Eintrag& x, const Eintrag& y) {
        if (x.datum.isEmpty() || y.datum.isEmpty())
            return !x.datum.isEmpty() && y.datum.isEmpty();
        return x.datum < y.datum;
    });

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
