/*
 * Moves one category to the place of another and saves the new order. The order is read into a
 * list of nr values, changed in memory and written back in one transaction as lfdnr 1, 2, 3 and so
 * on, which also closes gaps and removes duplicates.
 */
#include "buch/sortieren.h"

#include <QSqlQuery>

namespace kassolo {

using Art = Jahresbuch::Art;

bool Sortieren::verschieben(Datenbank& db, Art art, const QVariant& nrGezogen, const QVariant& nrZiel, QString* fehler)
{
    const QString tabelle = Jahresbuch::kategorieTabelle(art);
    const auto melde = [fehler](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    QList<qint64> reihe;
    {
        QSqlQuery q(db.verbindung());
        // The rowid settles the order of rows that share an lfdnr.
        if (!q.exec(QStringLiteral("SELECT nr FROM %1 ORDER BY lfdnr, rowid").arg(tabelle)))
            return melde(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(tabelle));
        while (q.next())
            reihe << q.value(0).toLongLong();
    }
    bool ok1 = false;
    bool ok2 = false;
    const qint64 von = nrGezogen.toLongLong(&ok1);
    const qint64 nach = nrZiel.toLongLong(&ok2);
    const int s = ok1 ? int(reihe.indexOf(von)) : -1;
    const int t = ok2 ? int(reihe.indexOf(nach)) : -1;
    // With 10, 11, 12, 13, moving 10 onto 12 gives 11, 12, 10, 13. An unknown nr leaves the order
    // as it is, and the rows are still renumbered.
    if (s >= 0 && t >= 0 && s != t)
        reihe.move(s, t);
    Datenbank::Transaktion tr(db);
    for (int i = 0; i < reihe.size(); ++i)
        if (!db.ausfuehren(QStringLiteral("UPDATE %1 SET lfdnr = ? WHERE nr = ?").arg(tabelle), {i + 1, reihe.at(i)}))
            return melde(QStringLiteral("Die Reihenfolge der Tabelle %1 konnte nicht gespeichert werden: %2")
                             .arg(tabelle, db.letzterFehler()));
    if (!tr.commit())
        return melde(QStringLiteral("Die Reihenfolge der Tabelle %1 konnte nicht gespeichert werden: %2")
                         .arg(tabelle, db.letzterFehler()));
    return true;
}

} // namespace kassolo
