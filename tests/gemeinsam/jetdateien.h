#pragma once
// Damaged copies of the public Jet files, made from the files themselves (JET_ORDNER,
// read in place): cut off or padded with zeros to a length, with bytes changed at places
// of the published file. The benchmarks make theirs here too.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace Jetdateien {

inline QString pfad(const QString& name) { return QStringLiteral(JET_ORDNER "/") + name; }

// The bytes of a number as Jet stores it.
template <typename T> QByteArray zahl(T wert)
{
    QByteArray b(int(sizeof(T)), '\0');
    qToLittleEndian(wert, b.data());
    return b;
}
inline QByteArray tage(double wert)
{
    quint64 bits;
    std::memcpy(&bits, &wert, sizeof bits);
    return zahl(bits);
}

struct Aenderung {
    qint64 ort;
    QByteArray vorher; // what the published file holds there
    QByteArray nachher;
};

// Where DateTestDatabase.mdb (pages of 4096 bytes, 67 of them) keeps what the copies change.
namespace Datumstest {
constexpr qint64 Seite = 4096;
const QString Name = QStringLiteral("DateTestDatabase.mdb");
// The catalog's row of table DateTest (page 17): its Id, the page of the table's
// definition (18), and its properties (a long value of 2874 bytes, "on one page", in row 3
// of page 36 [24 hex]).
constexpr qint64 KatalogId = 17 * Seite + 2675;
constexpr qint64 KatalogEigenschaften = 17 * Seite + 2723;
const QByteArray EigenschaftenKopf = QByteArray::fromHex("3a0b0040");
const QByteArray EigenschaftenZeiger = QByteArray::fromHex("03240000");
// That row: "MR2\0", then the length of its first block of properties (1232).
constexpr qint64 Eigenschaften = 36 * Seite + 1036;
const QByteArray EigenschaftenAnfang = QByteArray::fromHex("4d523200d0040000");
// The definition of DateTest (page 18): the number of its fields, 6.
constexpr qint64 Felderzahl = 18 * Seite + 45;
// Its rows (page 20): DateCol of the row with IDCol 1, 2 December 2021.
constexpr qint64 ErstesDatum = 20 * Seite + 4045;
constexpr double ErstesDatumTage = 44532;
// The page of another table's definition (f_…_Data).
constexpr quint32 AndereTabelle = 21;

// The properties' long value made one that spans pages, whose next part is itself.
inline QList<Aenderung> eigenschaftenImKreis()
{
    return {{KatalogEigenschaften, EigenschaftenKopf, QByteArray::fromHex("3a0b0000")},
            {Eigenschaften, EigenschaftenAnfang.left(4), EigenschaftenZeiger}};
}
// The first block of properties with the length 0.
inline QList<Aenderung> eigenschaftenOhneLaenge()
{
    return {{Eigenschaften, EigenschaftenAnfang, EigenschaftenAnfang.left(4) + zahl<quint32>(0)}};
}
} // namespace Datumstest

// Writes a copy of the public file name to ziel: its first laenge bytes (-1: all), padded
// with zeros where laenge is longer, with the changes made. False with *fehler when the
// file is missing or does not hold what a change expects.
inline bool abwandeln(const QString& name, const QString& ziel, qint64 laenge, const QList<Aenderung>& aenderungen,
                      QString* fehler)
{
    QFile ein(pfad(name));
    if (!ein.open(QIODevice::ReadOnly)) {
        *fehler = name + QStringLiteral(" fehlt");
        return false;
    }
    QByteArray daten = ein.readAll();
    for (const Aenderung& a : aenderungen) {
        if (daten.mid(a.ort, a.vorher.size()) != a.vorher || a.vorher.size() != a.nachher.size()) {
            *fehler = QStringLiteral("%1 hat bei %2 nicht, was die Abwandlung erwartet").arg(name).arg(a.ort);
            return false;
        }
        daten.replace(a.ort, a.nachher.size(), a.nachher);
    }
    if (laenge >= 0) {
        const qint64 ganz = daten.size();
        daten.truncate(qsizetype(std::min(laenge, ganz)));
        if (laenge > ganz)
            daten.append(QByteArray(qsizetype(laenge - ganz), '\0'));
    }
    QFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Truncate) || aus.write(daten) != daten.size() || !aus.flush()) {
        *fehler = ziel + QStringLiteral(" kann nicht geschrieben werden");
        return false;
    }
    return true;
}

} // namespace Jetdateien
