#include "itemized/einznwjahr.h"

#include "grundwerte/datum.h"
#include "grundwerte/zahl.h"

#include <QDate>
#include <QSqlQuery>
#include <QVector>

namespace kassolo {

namespace {
constexpr int kSpalten = 5;
constexpr int kBreiten[kSpalten] = {1200, 795, 1200, 1200, 4800};
constexpr qint64 kHellgelb = 0xC0FFFF;
constexpr qint64 kMarine = 0x800000;

struct Eintrag {
    QString datum, stck, preis, euro, text;
};

// Stored dates are ISO text; texts of older imports in German notation are taken too.
// Anything else is no date and leaves the cell empty.
QString datumText(const QVariant& wert)
{
    const QDate d = Datum::gespeichertOderDeutsch(wert.toString());
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// The text form of a stored number; an empty field stays empty.
QString zahlText(const QVariant& wert)
{
    if (wert.isNull())
        return QString();
    bool ok = false;
    const double z = wert.toDouble(&ok);
    if (!ok)
        return wert.toString();
    // Plain decimals (never an exponent), as many as the value needs.
    return Zahl::text(z, Zahl::hoechstens(10));
}
} // namespace

double EinznwJahr::tabelleFuellen(FlexTabelle& t, Datenbank& db, Jahresbuch::Art art, qint64 nr)
{
    // The rows are gathered first, so that the table grows once and is then filled.
    QVector<Eintrag> eintraege;
    double summe = 0;
    for (int monat = 1; monat <= 12; ++monat) {
        // Table names come from the fixed list; the category only as a bound value.
        const QString tabelle = db.tabellenName(Jahresbuch::einzelTabelle(art, monat));
        if (tabelle.isEmpty())
            continue; // a month that cannot be read adds no rows
        QSqlQuery q(db.verbindung());
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT Datum, Stck, Einzelpreis, Euro, Beschreibung FROM \"%1\" "
                                      "WHERE nr = ? ORDER BY Datum, lfdnr")
                           .arg(tabelle)))
            continue;
        q.addBindValue(nr);
        if (!q.exec())
            continue;
        while (q.next()) {
            const QVariant euro = q.value(3);
            bool ok = false;
            const double betrag = euro.toDouble(&ok);
            if (euro.isNull() || !ok || betrag == 0)
                continue;
            summe += betrag;
            eintraege.push_back({datumText(q.value(0)), zahlText(q.value(1)), zahlText(q.value(2)), zahlText(euro),
                                 q.value(4).toString()});
        }
    }

    t.leeren();
    t.setSpalten(kSpalten);
    t.setFesteZeilen(1);
    t.setFesteSpalten(0);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(8.25);
    t.setSchrift(schrift);
    for (int s = 0; s < kSpalten; ++s) {
        t.setSpaltenBreite(s, kBreiten[s]);
        t.setSpaltenFormat(s, s == 2 || s == 3 ? QStringLiteral("#,##0.00") : QString());
        t.setSpaltenDatum(s, s == 0);
        t.setSpaltenAusrichtung(s, s <= 1 ? FlexTabelle::Zentriert : FlexTabelle::Allgemein);
        t.setSpalteVerborgen(s, false);
    }
    const int summenZeile = int(eintraege.size()) + 1;
    t.setZeilen(summenZeile + 1);

    const QStringList kopf = {QStringLiteral("Datum"), QStringLiteral("Stck."), QStringLiteral("Einzelpreis"),
                              QStringLiteral("Betrag"), QStringLiteral("Text")};
    for (int s = 0; s < kSpalten; ++s)
        t.setText(0, s, kopf.at(s));
    t.setZellAusrichtung(0, 0, 0, kSpalten - 1, FlexTabelle::Zentriert);

    for (int i = 0; i < eintraege.size(); ++i) {
        const Eintrag& e = eintraege.at(i);
        const int z = i + 1;
        t.setText(z, 0, e.datum);
        t.setText(z, 1, e.stck);
        t.setText(z, 2, e.preis);
        t.setText(z, 3, e.euro);
        t.setText(z, 4, e.text);
    }

    // Amounts that cancel out leave the total cell empty rather than showing 0,00.
    t.setText(summenZeile, 0, QStringLiteral("Summe"));
    if (summe != 0)
        t.setText(summenZeile, 3, zahlText(summe));
    t.setHintergrund(summenZeile, 0, summenZeile, kSpalten - 1, kHellgelb);
    t.setLinien(summenZeile, 0, summenZeile, kSpalten - 1, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, kMarine);
    return summe;
}

} // namespace kassolo
