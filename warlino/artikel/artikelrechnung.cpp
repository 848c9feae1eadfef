/*
 * Calculates on passed values alone and keeps no state between calls, so results depend only on
 * the arguments. The functions write nothing themselves: eingabePruefen() returns a complete set
 * of row values even for text that is no number, and the caller stores it.
 */
#include "artikel/artikelrechnung.h"

#include "grundwerte/zahl.h"

#include <QSet>

namespace warlino {

bool Artikelrechnung::zaehltZurSumme(bool ausgewaehlt, Geld gesPreis) { return ausgewaehlt && gesPreis > Geld(); }

QStringList Artikelrechnung::marktliste(const QVariantList& maerkte)
{
    QStringList liste;
    QSet<QString> bekannt;
    // The empty text never joins later: only the first row may bring it.
    bekannt.insert(QString());
    // The first row is handled ahead of the loop because the loop drops empty texts. Markets "",
    // "Nord", "", "Nord" give "", "Nord" and the closing entry.
    if (!maerkte.isEmpty() && maerkte.first().isValid() && !maerkte.first().isNull()) {
        const QString erster = maerkte.first().toString();
        liste << erster;
        bekannt.insert(erster);
    }
    for (const QVariant& m : maerkte) {
        if (!m.isValid() || m.isNull())
            continue;
        const QString text = m.toString();
        if (bekannt.contains(text))
            continue;
        bekannt.insert(text);
        liste << text;
    }
    liste << AlleAnzeigen;
    return liste;
}

QList<qint64> Artikelrechnung::handsortiert(const QList<qint64>& reihenfolge, qint64 gezogen, qint64 ziel)
{
    const qsizetype von = reihenfolge.indexOf(gezogen);
    const qsizetype nach = reihenfolge.indexOf(ziel);
    if (von < 0 || nach < 0 || von == nach)
        return reihenfolge;
    QList<qint64> neu = reihenfolge;
    // The target index counts after removal: in 1, 2, 3, 4, dragging 1 onto 3 gives 2, 3, 1, 4,
    // and dragging 4 onto 2 gives 1, 4, 2, 3.
    neu.move(von, nach);
    return neu;
}

Artikelrechnung::Pruefung Artikelrechnung::eingabePruefen(Eingabefeld feld, const QString& text,
                                                          const Zeilenwerte& vorher)
{
    Pruefung p;
    p.werte = vorher;
    if (feld == Eingabefeld::Menge) {
        const std::optional<double> menge = Zahl::lesen(text, Zahl::Menge);
        p.gueltig = menge.has_value();
        p.werte.stck = menge.value_or(1);
    } else {
        Geld preis;
        p.gueltig = Geld::lesen(text, &preis);
        p.werte.einzPreis = p.gueltig ? preis : Geld();
    }
    // Worked out for either field from the merged values: with quantity 3, a price changed from
    // 1,50 to 2,00 gives 6,00.
    p.werte.gesPreis = p.werte.einzPreis.mal(p.werte.stck);
    return p;
}

const QString Artikelrechnung::FalschesZahlenformat =
    QStringLiteral("Eingabe falsches Zahlenformat!\n"
                   "Benutzen Sie bei der Zahleneingabe das Komma als Dezimaltrennzeichen und den Punkt "
                   "als Symbol für Zifferngruppierung, zum Beispiel 1.234,56.");

} // namespace warlino
