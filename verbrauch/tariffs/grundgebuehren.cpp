/*
 * Keeps a meter's twelve monthly base fees as one text line in a side file and their sum in the
 * settings row. zeile and zerlegen are the two directions of the file format; uebernehmen checks
 * the fees and writes file and row in one step.
 */
#include "tariffs/grundgebuehren.h"

#include "datenbank/begleitdateien.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/zahl.h"

#include <QFile>
#include <QFileInfo>

namespace verbrauch {

namespace Grundgebuehren {
QString dateiPfad(const Verbrauchsjahr& jahr, Zaehler z)
{
    return jahr.nebenDatei(QLatin1String(felder(z).grundGebuehr));
}

// Both electricity tariffs leave the switch and share the field returned at the end.
QString einstellungsFeld(Zaehler z)
{
    switch (z) {
    case Zaehler::TagStrom:
    case Zaehler::NachtStrom: break;
    case Zaehler::Wasser: return QStringLiteral("GrundgebW");
    case Zaehler::Abwasser: return QStringLiteral("GrundgebAbW");
    case Zaehler::Gas: return QStringLiteral("GrundgebG");
    }
    return QStringLiteral("GrundGebS");
}

// A run of commas and line ends counts as one separator, so "4,,6" fills positions 0 and 1 with 4
// and 6. The first unreadable value ends the loop and the remaining positions stay 0.
Monatsgebuehren zerlegen(const QByteArray& inhalt)
{
    Monatsgebuehren g{};
    const QString text = QString::fromLatin1(inhalt);
    qsizetype pos = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
        // A value runs to the next comma or line end; blanks around it do not count.
        qsizetype ende = pos;
        while (ende < text.size() && text.at(ende) != QLatin1Char(',') && text.at(ende) != QLatin1Char('\r') &&
               text.at(ende) != QLatin1Char('\n'))
            ++ende;
        const std::optional<double> d = Zahl::lesen(text.mid(pos, ende - pos), Zahl::Gespeichert);
        if (!d)
            break;
        g[i] = *d;
        pos = ende;
        while (pos < text.size() && (text.at(pos) == QLatin1Char(',') || text.at(pos) == QLatin1Char('\r') ||
                                     text.at(pos) == QLatin1Char('\n')))
            ++pos;
    }
    return g;
}

// The number format does not depend on the locale, so the point never clashes with the separating
// comma. Negative fees and NaN are written as 0.
QByteArray zeile(const Monatsgebuehren& gebuehren)
{
    QByteArray z;
    for (std::size_t i = 0; i < gebuehren.size(); ++i) {
        if (i > 0)
            z += ',';
        const double w = gebuehren[i] > 0 ? gebuehren[i] : 0.0;
        z += QByteArray::number(w, 'g', 15);
    }
    return z + "\r\n";
}

bool lesen(const QString& pfad, Monatsgebuehren* gebuehren)
{
    *gebuehren = Monatsgebuehren{};
    // Looked at before it is opened: the open of a FIFO would wait for a writer.
    QFile f(pfad);
    if (!QFileInfo(pfad).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    *gebuehren = zerlegen(f.readAll());
    return true;
}

bool schreiben(Verbrauchsjahr& jahr, Zaehler z, const Monatsgebuehren& gebuehren, QString* fehler)
{
    return Begleitdateien::schreiben(jahr.db(), dateiPfad(jahr, z), zeile(gebuehren), fehler);
}

// Skips the same values that zeile writes as 0, so sum and file agree; twelve fees of 8.5 give
// 102.
double jahresGebuehr(const Monatsgebuehren& gebuehren)
{
    double summe = 0;
    for (double g : gebuehren)
        if (g > 0)
            summe += g;
    return summe;
}

bool uebernehmen(Verbrauchsjahr& jahr, Zaehler z, const Monatsgebuehren& gebuehren, QString* fehler)
{
    // The negated comparison also refuses NaN, which a test for g < 0 would let through.
    for (double g : gebuehren)
        if (!(g >= 0)) {
            if (fehler)
                *fehler = QStringLiteral("Eine monatliche Grundgebühr darf nicht negativ sein.");
            return false;
        }
    RecordSet& zs = jahr.einstellungen();
    Begleitdateien neben(jahr.db());
    neben.setzen(dateiPfad(jahr, z), zeile(gebuehren));
    const auto zeilen = [&](QString& grund) {
        // The chain stops at the first step that fails, and the reason is fetched from the record
        // set right after it.
        if (zs.setAbsolutePosition(0) && zs.edit() && zs.setValue(einstellungsFeld(z), jahresGebuehr(gebuehren)) &&
            zs.update())
            return true;
        grund = zs.letzterFehler();
        return false;
    };
    return jahr.schreiben({&zs}, zeilen, fehler, &neben);
}
} // namespace Grundgebuehren

} // namespace verbrauch
