/*
 * Opens the address database and puts together the SQL by which rows of Addressen, Briefkopf and
 * Optionen are read. The search and filter functions load a caller's RecordSet; positionVonNr and
 * ausZeile then read its held rows without moving its current one. The statements use enthaelt,
 * beginntmit and the collation DEUTSCH, which SQLite does not bring along, so they run only on a
 * connection where these are registered.
 */
#include "letters/adressdatenbank.h"

#include "datenbank/recordset.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace scribolo {

std::shared_ptr<Datenbank> Adressdatenbank::oeffnen(const QString& pfad, QString* meldung)
{
    // isFile also turns away a folder, and meldung may be null when the caller wants no text.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        if (meldung)
            *meldung = QStringLiteral("Die Adressendatenbank %1 ist nicht vorhanden.").arg(pfad);
        return nullptr;
    }
    return Datenbank::oeffnen(QFileInfo(pfad).absoluteFilePath(), Tabellen, meldung);
}

QString Adressdatenbank::alleNachNameVorname()
{
    // Nr comes last to settle ties: two rows "Meyer Anna" with Nr 4 and 9 keep that order at each
    // reading.
    return QStringLiteral("select * from Addressen Order by Nachname COLLATE DEUTSCH, Vorname COLLATE DEUTSCH, Nr");
}

QString Adressdatenbank::alleNachName()
{
    return QStringLiteral("select * from Addressen Order by Nachname COLLATE DEUTSCH, Nr");
}

QString Adressdatenbank::alleNachPlz()
{
    return QStringLiteral("select * from Addressen Order by Postleitzahl COLLATE DEUTSCH, Nachname COLLATE DEUTSCH, "
                          "Vorname COLLATE DEUTSCH, Nr");
}

QString Adressdatenbank::briefkopf() { return QStringLiteral("select * from Briefkopf"); }
QString Adressdatenbank::optionen() { return QStringLiteral("select * from Optionen"); }

bool Adressdatenbank::nameSuchen(RecordSet& rs, const QString& text)
{
    // The text is bound once for each question mark, so quotes in it cannot break the statement.
    return rs.setRecordSource(QStringLiteral("select * from Addressen where enthaelt(Nachname, ?) or "
                                             "enthaelt(Vorname, ?) Order by Nachname COLLATE DEUTSCH, Nr"),
                              {text, text});
}

bool Adressdatenbank::adresseSuchen(RecordSet& rs, const QString& text)
{
    return rs.setRecordSource(
        QStringLiteral("select * from Addressen where enthaelt(Nachname, ?) or enthaelt(Vorname, ?) "
                       "or enthaelt(Adresse, ?) or enthaelt(Ort, ?) "
                       "Order by Nachname COLLATE DEUTSCH, Nr"),
        {text, text, text, text});
}

bool Adressdatenbank::gruppeFiltern(RecordSet& rs, const QString& gruppe, bool nachPlz)
{
    // Column names cannot be bound, so the postcode part is joined in as fixed text; only the
    // group is a bound value.
    const QString ordnung = nachPlz ? QStringLiteral("Postleitzahl COLLATE DEUTSCH, ") : QString();
    return rs.setRecordSource(QStringLiteral("select * from Addressen where beginntmit(Gruppe, ?) Order by ") +
                                  ordnung + QStringLiteral("Nachname COLLATE DEUTSCH, Vorname COLLATE DEUTSCH, Nr"),
                              {gruppe});
}

bool Adressdatenbank::nachNr(RecordSet& rs, qint64 nr)
{
    return rs.setRecordSource(QStringLiteral("select * from Addressen where Nr = ?"), {nr});
}

int Adressdatenbank::positionVonNr(const RecordSet& rs, qint64 nr)
{
    const int spalte = rs.feldIndex(QStringLiteral("Nr"));
    if (spalte < 0)
        return -1;
    for (int i = 0; i < rs.recordCount(); ++i) {
        bool ok = false;
        // Without ok, a value that is no number would read as 0 and match a search for Nr 0.
        const qint64 wert = rs.wert(i, spalte).toLongLong(&ok);
        if (ok && wert == nr)
            return i;
    }
    return -1;
}

Adressdatenbank::Adresse Adressdatenbank::ausZeile(const RecordSet& rs, int zeile)
{
    Adresse a;
    if (zeile < 0 || zeile >= rs.recordCount())
        return a;
    // Pairs each member with its column; the names differ in places, as with strasse and
    // "Adresse".
    const std::pair<QString Adresse::*, const char*> felder[] = {
        {&Adresse::anrede, "Anrede"},          {&Adresse::vorname, "Vorname"},
        {&Adresse::nachname, "Nachname"},      {&Adresse::nameZHd, "NamezHd"},
        {&Adresse::anredeZHd, "AnredezHd"},    {&Adresse::strasse, "Adresse"},
        {&Adresse::plz, "Postleitzahl"},       {&Adresse::ort, "Ort"},
        {&Adresse::laenderKz, "LaenderKZ"},    {&Adresse::land, "Land"},
        {&Adresse::mitgliedsNr, "MitgliedsNr"}};
    for (const auto& [eintrag, feld] : felder) {
        const QVariant wert = rs.value(zeile, QLatin1String(feld));
        // NULL becomes an empty but non-null string, which keeps an empty field apart from the
        // null texts of a missing row.
        a.*eintrag = wert.isNull() ? QString(QLatin1String("")) : wert.toString();
    }
    return a;
}

qint64 Adressdatenbank::neueAdresse(Datenbank& db, const QString& vorname, const QString& nachname, QString* meldung)
{
    Datenbank::Transaktion t(db);
    if (!db.ausfuehren(QStringLiteral("INSERT INTO Addressen (Vorname, Nachname) VALUES (?, ?)"),
                       {vorname, nachname})) {
        if (meldung)
            *meldung = QStringLiteral("Die neue Adresse konnte nicht gespeichert werden: %1").arg(db.letzterFehler());
        return -1;
    }
    QSqlQuery q(db.verbindung());
    // last_insert_rowid belongs to the connection, so it must be asked on the one that inserted,
    // before another insert. It is the new Nr as long as Nr is the table's integer primary key.
    const bool gelesen = q.exec(QStringLiteral("SELECT last_insert_rowid()")) && q.next();
    const qint64 nr = gelesen ? q.value(0).toLongLong() : -1;
    // The number is handed out only after the commit; a failed read of it ends without one.
    if (!gelesen || !t.commit()) {
        if (meldung)
            *meldung = QStringLiteral("Die neue Adresse konnte nicht gespeichert werden: %1").arg(db.letzterFehler());
        return -1;
    }
    return nr;
}

} // namespace scribolo
