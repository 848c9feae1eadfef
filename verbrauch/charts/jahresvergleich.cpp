/*
 * Turns two consumption databases into one chart with two series of twelve months. A fixed table
 * gives each medium its query, texts, unit and colours; reihe() runs the query on one database and
 * sorts the values by month name, and VergleichErstellen passes both series and their value texts
 * to the chart. andereOeffnen decides whether a picked file may serve as the second database.
 * Nothing is remembered between calls.
 */
#include "charts/jahresvergleich.h"

#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "jahr/verbrauchsdatenbank.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

namespace verbrauch {

namespace Jahresvergleich {

namespace {
// The strings are UTF-8 literals; those that may hold more than ASCII, such as the unit "m³", have
// to be read with fromUtf8, as QLatin1String would garble them.
struct Angaben {
    const char* beschriftung;
    const char* tabelle;
    const char* feld;
    const char* praefix;
    const char* kopf;
    const char* einheit;
    int farbe1, farbe2; // 0x00BBGGRR
};

// Rows must stand in the order of the Wahl numbers, because the row is int(w) - 1: Abwasser, 4,
// reads row 3. A value outside 1 to 5 would read past the table.
const Angaben& angaben(Wahl w)
{
    static const Angaben tabelle[] = {
        {"Strom", "Strom", "VTagStrom", "Strom / ", "Riduruzid Strom", "kWh", 0x0000FF, 0x8080FF},
        {"Gas", "Gas", "VGas", "Gas / ", "Riduruzid Gas", "m³", 0x00C0C0, 0x00FFFF},
        {"Wasser", "Wasser", "VWasser", "Wasser / ", "Riduruzid Wasser", "m³", 0xFF0000, 0xFF8080},
        {"Abwasser", "Wasser", "VAbwasser", "Abwasser / ", "Riduruzid Abwasser", "m³", 0xFF0000, 0xFF8080},
        // The night tariff keeps the legend prefix, unit and colours of electricity.
        {"Nachtstrom", "Strom", "VNachtStrom", "Strom / ", "Riduruzid Nachtstrom", "kWh", 0x0000FF, 0x8080FF},
    };
    return tabelle[int(w) - 1];
}

// NaN marks a point without a value, which keeps a missing month apart from a consumption of 0.
constexpr double Leer = std::numeric_limits<double>::quiet_NaN();

// One database's twelve values by calendar month; all empty without a database or rows.
QVector<double> reihe(const Quelle& q, Wahl w, QStringList* texte)
{
    // Both lists get their twelve entries before the first early return, since VergleichErstellen
    // reads all twelve without checking the length.
    QVector<double> werte(12, Leer);
    *texte = QStringList(QVector<QString>(12));
    if (!q.db)
        return werte;
    RecordSet rs(q.db);
    if (!rs.setRecordSource(abfrage(w)))
        return werte;
    const std::array<int, 12> zeilen = monatsZeilen(rs);
    const QString feld = QLatin1String(angaben(w).feld);
    for (int m = 0; m < 12; ++m) {
        if (zeilen[std::size_t(m)] < 0)
            continue;
        const QVariant v = rs.value(zeilen[std::size_t(m)], feld);
        bool ok = false;
        // A null value leaves ok false and is skipped below despite the 0.0, whereas a stored 0
        // converts with ok true and becomes a real point.
        const double z = v.isNull() ? 0.0 : v.toDouble(&ok);
        if (!ok || !std::isfinite(z))
            continue; // an empty value leaves the point empty
        werte[m] = z;
        (*texte)[m] = VerbrauchsDiagramm::wertText(v);
    }
    return werte;
}
} // namespace

QString beschriftung(Wahl w) { return QLatin1String(angaben(w).beschriftung); }

QString abfrage(Wahl w)
{
    const Angaben& a = angaben(w);
    return QStringLiteral("select %1, Monat from %2 order by lfdnr")
        .arg(QLatin1String(a.feld), QLatin1String(a.tabelle));
}

// Rows may begin with any month: if row 0 is Oktober and row 3 Januar, then entry 9 holds 0 and
// entry 0 holds 3.
std::array<int, 12> monatsZeilen(const RecordSet& rs)
{
    std::array<int, 12> zeilen;
    zeilen.fill(-1);
    for (int p = 0; p < rs.recordCount(); ++p) {
        const QString monat = rs.value(p, QStringLiteral("Monat")).toString();
        for (int m = 0; m < 12; ++m)
            if (monat == Monate::namen().at(m))
                zeilen[std::size_t(m)] = p; // a later row of the same name wins
    }
    return zeilen;
}

// "2023.zkv" becomes "Strom / 2023". The minimum keeps chopped() within its limit for names
// shorter than four characters.
QString reihenText(Wahl w, const QString& dateiName)
{
    return QString::fromUtf8(angaben(w).praefix) + dateiName.chopped(std::min<qsizetype>(4, dateiName.size()));
}

void DiagrammGestalten(Diagramm& d)
{
    d.aendern([](Diagramm::Darstellung& x) {
        x.legende.hintergrund = 0xF0F0F0;
        x.legende.groesse = 9;
        x.legende.rahmen = 4;
        x.legende.rahmenBreite = 9;
        x.innenHintergrund = 0xFAFAFA;
        x.innenRahmen = 4;
        x.innenRahmenBreite = 2;
    });
}

void VergleichErstellen(Diagramm& d, const Quelle& offen, const Quelle& andere, Wahl w,
                        const VerbrauchsDiagramm::TextWahl& text)
{
    const Angaben& a = angaben(w);
    QStringList texte1, texte2;
    const QVector<double> werte1 = reihe(offen, w, &texte1);
    const QVector<double> werte2 = reihe(andere, w, &texte2);
    d.anhalten(true);
    // The values are written directly into werte below, so the record set binding and the field
    // list are cleared first.
    d.bindeAn(nullptr);
    d.aendern([&](Diagramm::Darstellung& x) {
        x.felder.clear();
        x.xAchse.titel = QStringLiteral("Monat Januar bis Dezember");
        x.xAchse.titelFett = true;
        x.yAchse.titel = QString::fromUtf8(a.einheit);
        x.yAchse.titelFett = true;
        x.kopf.text = QString::fromUtf8(a.kopf);
        x.reihenNamen = {reihenText(w, offen.dateiName), reihenText(w, andere.db ? andere.dateiName : QString())};
        x.reihenFarben = {a.farbe1, a.farbe2};
        x.werte = {werte1, werte2};
        x.punktNamen.clear();
        // Monate::name counts from 1, unlike the zero-based namen() list used in monatsZeilen.
        for (int m = 1; m <= 12; ++m)
            x.punktNamen << Monate::name(m).left(3);
    });
    DiagrammGestalten(d);
    while (d.beschriftungAnzahl() < 24)
        d.beschriftungHinzufuegen();
    // Texts are numbered through both series: n = 14 is series 2, point 2, and takes texte2.at(1).
    // Blank texts are written too, so that no figure of the previous medium remains.
    for (int n = 1; n <= 24; ++n) {
        const int r = n <= 12 ? 1 : 2;
        const int p = n <= 12 ? n : n - 12;
        const QString t = (r == 1 ? texte1 : texte2).at(p - 1);
        d.beschriftungAendern(n, [&](Diagramm::Wertebeschriftung& b) {
            b.name = QStringLiteral("Label%1").arg(n);
            b.reihe = r;
            b.punkt = p;
            b.groesse = int(std::lround(text.groesse));
            b.fett = false;
            b.rahmen = 0;
            b.rahmenBreite = 0;
            b.hintergrund = 0xFFFFFF;
            b.abstand = text.abstand;
            b.text = t;
            b.sichtbar = true;
        });
    }
    d.anhalten(false);
}

Quelle andereOeffnen(const QString& pfad, QString* meldung)
{
    const QFileInfo info(pfad);
    const QString keine = QStringLiteral("Die Datei %1 ist keine Verbrauchsdatenbank.").arg(info.fileName());
    QString grund;
    // A relative path is refused as well. The checks run from left to right, so pruefen sees only
    // an existing file.
    if (!info.isAbsolute() || !info.isFile() ||
        Verbrauchsdatenbank::pruefen(pfad, &grund) != Verbrauchsdatenbank::Pruefung::Ok) {
        if (meldung)
            *meldung = keine;
        return {};
    }
    auto db = Datenbank::oeffnen(info.absoluteFilePath(), Verbrauchsdatenbank::pflichtTabellen(), &grund, nullptr, true,
                                 {Verbrauchsdatenbank::ZStaende});
    // Opening can still fail after a passed check, hence the second test with the same message;
    // meldung may be null in both places.
    if (!db) {
        if (meldung)
            *meldung = keine;
        return {};
    }
    return {db, info.fileName()};
}

} // namespace Jahresvergleich

} // namespace verbrauch
