/*
 * Decides whether a file is a complete consumption database, opens it, and deletes it together
 * with its side files. pruefen() works on a connection of its own; oeffnen() runs it first, then
 * opens the file again for use and settles an interrupted change before handing it out. Opening
 * and deleting both take the side-file names from nebenDateien(), so one list decides which files
 * belong to a database. No state is kept between calls.
 */
#include "jahr/verbrauchsdatenbank.h"

#include "datenbank/begleitdateien.h"
#include "datenbank/dateikopie.h"
#include "grundwerte/plattform.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace verbrauch {

QStringList Verbrauchsdatenbank::monatsTabellen() { return {Strom, Wasser, Gas, VerbrMonat}; }

QStringList Verbrauchsdatenbank::pflichtTabellen() { return monatsTabellen() << ZStaende; }

QString Verbrauchsdatenbank::basisName(const QString& dateiname)
{
    // Four characters are cut whatever they are: "Haus.zkv" gives "Haus". The qMin keeps chopped()
    // within the length it accepts, so a name shorter than four gives an empty text.
    return dateiname.chopped(qMin<qsizetype>(4, dateiname.size()));
}

QStringList Verbrauchsdatenbank::nebenDateien(const QString& dateiname)
{
    const QString n = basisName(dateiname) + QLatin1Char('_');
    QStringList liste;
    // These endings must match the wechsel and grundGebuehr texts in medien.h; loeschen() would
    // pass over a side file that is not in this list.
    for (const char* s : {"WechselStrom", "WechselNachtstrom", "WechselWasser", "WechselAbWasser", "WechselGas",
                          "GrdGebStrMon", "GrdGebWMon", "GrdGebAWMon", "GrdGebGMon"})
        liste << n + QLatin1String(s) + QStringLiteral(".dat");
    return liste;
}

Verbrauchsdatenbank::Pruefung Verbrauchsdatenbank::pruefen(const QString& pfad, QString* meldung)
{
    const QString name = QFileInfo(pfad).fileName();
    auto melde = [&](Pruefung p, const QString& text) {
        if (meldung)
            *meldung = text;
        return p;
    };
    Datenbank::Fehler fehler = Datenbank::Fehler::Keiner;
    QString text;
    // Only the small settings table is checked for damage here; SQLite checks the
    // month tables as they are counted below.
    auto db = Datenbank::oeffnen(pfad, pflichtTabellen(), &text, &fehler, true, {ZStaende});
    if (!db) {
        // The error kind picks the result: the older format keeps its own code, missing tables are
        // reported as a foreign file, and other failures pass on the text already set.
        if (fehler == Datenbank::Fehler::JetFormat)
            return melde(Pruefung::Jet, text);
        if (fehler == Datenbank::Fehler::TabellenFehlen)
            text = QStringLiteral("Die Datei \"%1\" ist keine Verbrauchsdatenbank und kann nicht geöffnet werden.")
                       .arg(name);
        return melde(Pruefung::Ungueltig, text);
    }
    QSqlQuery q(db->verbindung());
    // Another SQLite file could have tables of the same names, so its mark must match too; a file
    // that never set one reports 0 and is refused.
    if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next() || q.value(0).toInt() != AnwendungsKennung)
        return melde(
            Pruefung::Ungueltig,
            QStringLiteral("Die Datei \"%1\" ist keine Verbrauchsdatenbank und kann nicht geöffnet werden.").arg(name));
    for (const QString& t : pflichtTabellen()) {
        // ZStaende holds the single settings row, the other tables one row per month: a Strom
        // table with 11 rows is refused as "11 statt 12".
        const int soll = t == ZStaende ? 1 : 12;
        // The table name comes from the fixed list above, in the file's own spelling.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(db->tabellenName(t))) || !q.next())
            return melde(
                Pruefung::Ungueltig,
                QStringLiteral("Die Datei \"%1\" ist beschädigt und kann nicht geöffnet werden. Die Datei wurde "
                               "nicht verändert.")
                    .arg(name));
        const int ist = q.value(0).toInt();
        if (ist != soll)
            return melde(Pruefung::Ungueltig,
                         QStringLiteral("Die Datei \"%1\" ist unvollständig: die Tabelle \"%2\" enthält %3 statt %4 "
                                        "Zeilen. Sie kann nicht geöffnet werden; die Datei wurde nicht verändert.")
                             .arg(name, t)
                             .arg(ist)
                             .arg(soll));
    }
    if (meldung)
        meldung->clear();
    return Pruefung::Ok;
}

std::shared_ptr<Datenbank> Verbrauchsdatenbank::oeffnen(const QString& pfad, QString* meldung)
{
    if (pruefen(pfad, meldung) != Pruefung::Ok)
        return nullptr;
    auto db = Datenbank::oeffnen(pfad, pflichtTabellen(), meldung, nullptr, false, {ZStaende});
    // A change of rows and side files that was stopped midway is finished or undone
    // before anything reads the side files.
    QString grund;
    if (db && !Begleitdateien::wiederherstellen(*db, nebenDateien(QFileInfo(pfad).fileName()), &grund)) {
        if (meldung)
            *meldung = QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: eine unterbrochene Änderung "
                                      "ihrer Nebendateien lässt sich nicht abschließen. %2")
                           .arg(QFileInfo(pfad).fileName(), grund);
        return nullptr;
    }
    return db;
}

bool Verbrauchsdatenbank::zeichenErlaubt(QChar c)
{
    static const QString verboten = QStringLiteral("\\/<>*.?:;,|");
    // Format characters such as the zero-width joiner are invisible, so two names that look alike
    // could differ. A blank is allowed.
    return !verboten.contains(c) && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format;
}

bool Verbrauchsdatenbank::nameGueltig(const QString& name)
{
    // The name is tested without its extension, since the dot is refused: "Haus" passes,
    // "Haus.zkv" does not. The length counts UTF-16 units.
    if (name.isEmpty() || name.size() > NameHoechstens)
        return false;
    for (const QChar c : name)
        if (!zeichenErlaubt(c))
            return false;
    return true;
}

QStringList Verbrauchsdatenbank::loeschen(const QString& ordner, const QString& dateiname)
{
    // One set: the database with its journal and side files goes whole, or nothing goes.
    const QString o = Plattform::mitSchraegstrich(ordner);
    Dateikopie::Satz satz(o);
    // Names are only collected here; einsetzen() below carries out the removal. A database need
    // not have all nine side files, so absent ones are left out.
    for (const QString& n : QStringList{dateiname} + nebenDateien(dateiname))
        if (QFileInfo(o + n).isFile())
            satz.entfernen(n);
    // An interrupted change of the side files must not reach a later database of this name.
    for (const QString& n : Begleitdateien::zwischenstaende(o, dateiname))
        satz.entfernen(n);
    QString grund;
    if (const int nummer = satz.einsetzen(&grund); nummer != 0)
        return {dateiname + QStringLiteral(": ") + grund};
    return {};
}

} // namespace verbrauch
