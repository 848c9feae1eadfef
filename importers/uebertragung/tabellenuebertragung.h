#pragma once
// One table of an older file carried into the table of the same name of one of the
// suite's databases, row by row and field by field, as the importers of consumption data
// and shopping lists do it: rows paired by their position in a fixed order (the first old
// row into the first row of the target, and so on), the listed fields copied by name
// (case ignored), nothing computed. A field either side lacks keeps the target's value.
// Values follow the storage rules: yes/no 0/1, money REAL, dates ISO text, Null stays Null.
#include "datenbank/altdatenbank.h"
#include "datenbank/datenbank.h"

#include <QString>
#include <QStringList>

namespace importer {

namespace Tabellenuebertragung {

// What one transfer carries; the importers keep their lists as data.
struct Liste {
    QString tabelle;
    QString sortierung; // the field that orders the rows of both sides; empty: the file's order
    QStringList felder; // in the order they are copied
    QStringList jaNein; // yes/no fields among them
    QStringList bilder; // pictures among them: stored as PNG, or the target keeps its own
};

// Old rows beyond the target's rows: appended, or left out where the target's program
// needs exactly the rows it has.
enum class Ueberzahl { Anhaengen, Weglassen };

struct Ergebnis {
    bool fehlt = false;         // the old file has no such table (or not its sort field): nothing changed
    QStringList fehlendeFelder; // listed fields the target has and the old table lacks: they keep the target's values
    int ueberschrieben = 0;
    int angehaengt = 0;
    int weggelassen = 0;
};

// Carries the table within the caller's transaction; hoechstens: the old rows taken at
// most (-1 all). A table the old file lacks changes nothing and is no failure. False with
// a German message naming the table when a side cannot be read or the target refuses a
// row; the caller then rolls back.
bool uebertragen(const AltDatenbank& alt, Datenbank& neu, const Liste& liste, Ueberzahl ueberzahl, int hoechstens,
                 Ergebnis* ergebnis, QString* fehler);

// A picture of an older file as the suite stores it (PNG); empty when it cannot be decoded.
QByteArray alsPng(const QVariant& bild);

// Called after every row written, with the table and the row's position (from 1); tests
// stop a helper process right there.
inline void (*nachZeile)(const QString& tabelle, int zeile) = nullptr;

} // namespace Tabellenuebertragung

} // namespace importer
