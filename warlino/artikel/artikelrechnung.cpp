#include "artikel/artikelrechnung.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

bool Artikelrechnung::zaehltZurSumme(bool ausgewaehlt, Geld gesPreis) { return ausgewaehlt && gesPreis > Geld(); }

QStringList Artikelrechnung::marktliste(const QVariantList& maerkte)
{
    QStringList liste;
    QSet<QString> bekannt;
    // The empty text never joins later: only the first row may bring it.
    bekannt.insert(QString());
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
    neu.move(von, nach);
    return neu;
}

bool Artikelrechnung::mengeLesen(const QString& text, double* wert)
{
    static const QRegularExpression muster(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    const QString t = text.trimmed();
    if (!muster.match(t).hasMatch())
        return false;
    QString zahl = t;
    zahl.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double w = zahl.toDouble(&ok);
    if (!ok || !std::isfinite(w) || std::fabs(w) > Geld::Eingabegrenze)
        return false;
    *wert = w;
    return true;
}

Artikelrechnung::Pruefung Artikelrechnung::eingabePruefen(Eingabefeld feld, const QString& text,
                                                          const Zeilenwerte& vorher)
{
    Pruefung p;
    p.werte = vorher;
    if (feld == Eingabefeld::Menge) {
        double menge = 0;
        p.gueltig = mengeLesen(text, &menge);
        p.werte.stck = p.gueltig ? menge : 1;
    } else {
        Geld preis;
        p.gueltig = Geld::lesen(text, &preis);
        p.werte.einzPreis = p.gueltig ? preis : Geld();
    }
    p.werte.gesPreis = p.werte.einzPreis.mal(p.werte.stck);
    return p;
}

const QString Artikelrechnung::FalschesZahlenformat =
    QStringLiteral("Eingabe falsches Zahlenformat!\n"
                   "Benutzen Sie bei der Zahleneingabe das Komma als Dezimaltrennzeichen und den Punkt "
                   "als Symbol für Zifferngruppierung, zum Beispiel 1.234,56.");
