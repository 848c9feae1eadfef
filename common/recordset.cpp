/*
 * Loads the rows of one SQLite table into memory and offers them both as a Qt table model and as a
 * record set with a cursor. setRecordSource() takes the SELECT apart, and lade() puts the rowid in
 * front of its columns, so m_rowids runs parallel to m_zeilen and each write finds its row by
 * rowid. edit() or addNew() opens the buffer m_puffer, keyed by field index, setValue() fills it,
 * and update() writes it out; schreibeFeld() and schreibeFelder() write at once without it. With
 * m_losgeloest set, changes reach only the rows in memory.
 */
#include "recordset.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

RecordSet::RecordSet(QObject* parent) : QAbstractTableModel(parent) {}

RecordSet::RecordSet(std::shared_ptr<Datenbank> db, QObject* parent) : QAbstractTableModel(parent), m_db(std::move(db))
{
}

void RecordSet::setDatenbank(std::shared_ptr<Datenbank> db)
{
    // Drops the rows of the former database, but the source stays, so requery() would run it
    // against the new one.
    schliessen();
    m_db = std::move(db);
}

bool RecordSet::setRecordSource(const QString& sql, const QVariantList& werte)
{
    // Splits the query into columns, table and rest: "SELECT Nr, Name FROM Kunden WHERE Nr > ?"
    // gives "Nr, Name", "Kunden" and " WHERE Nr > ?". The table must be a bare name followed by
    // white space or the end, so a quoted name or a list like "a, b" is refused.
    static const QRegularExpression muster(
        QStringLiteral("^\\s*select\\s+(.+?)\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)(\\s.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = muster.match(sql);
    if (!m.hasMatch()) {
        m_fehler = QStringLiteral("Ungültige Datenquelle: %1").arg(sql);
        return false;
    }
    if (!m_db) {
        m_fehler = QStringLiteral("Keine Datenbank geöffnet.");
        return false;
    }
    const QString tabelle = m_db->tabellenName(m.captured(2));
    if (tabelle.isEmpty()) {
        m_fehler = QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(m.captured(2));
        return false;
    }
    // The source is replaced only after all checks have passed, so a refused query leaves the
    // loaded rows and their source as they were.
    m_quelle = sql;
    m_quellWerte = werte;
    m_tabelle = tabelle;
    m_spalten = m.captured(1).trimmed();
    m_rest = m.captured(3);
    return requery();
}

bool RecordSet::requery()
{
    const bool ok = lade();
    // Done after a failed load too: the rows are then empty and the cursor goes to -1.
    setzePos(m_zeilen.isEmpty() ? -1 : 0);
    return ok;
}

void RecordSet::schliessen()
{
    beginResetModel();
    m_zeilen.clear();
    m_rowids.clear();
    m_felder.clear();
    m_index.clear();
    endResetModel();
    m_modus = Modus::Keiner;
    m_puffer.clear();
    // Set directly, so closing raises no positionGeaendert().
    m_pos = -1;
}

namespace {

// The SQLite handle under a Qt connection; null for any other driver.
sqlite3* sqliteHandle(const QSqlDatabase& verbindung)
{
    const QVariant h = verbindung.driver() ? verbindung.driver()->handle() : QVariant();
    // The type name is compared because the cast below is valid only for a variant that holds a
    // sqlite3*. constData() points at the stored pointer, not at the database, hence the extra
    // dereference.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Binds one value to the parameter nr, which SQLite counts from 1.
bool binden(sqlite3_stmt* st, int nr, const QVariant& w)
{
    if (!w.isValid() || w.isNull())
        return sqlite3_bind_null(st, nr) == SQLITE_OK;
    switch (w.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return sqlite3_bind_int64(st, nr, w.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(st, nr, w.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = w.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is gone before the statement runs.
        return sqlite3_bind_blob(st, nr, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QString t = w.toString();
        // The length is given in bytes, two for each UTF-16 unit: four characters of plain text
        // are 8 bytes.
        return sqlite3_bind_text16(st, nr, t.utf16(), int(t.size()) * 2, SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

// One value as the Qt SQLite driver gives it: whole numbers qint64, real numbers double,
// text QString, blobs QByteArray, NULL a null QString.
QVariant spaltenWert(sqlite3_stmt* st, int i)
{
    // SQLite keeps the type with each value, not with the column, so one field may give different
    // types from row to row.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(st, i);
        return QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, i)));
    }
    default: {
        // The text is fetched before its length, because this call converts the value to UTF-16
        // and the byte count must be that of the converted text.
        const void* t = sqlite3_column_text16(st, i);
        return QVariant(QString(static_cast<const QChar*>(t), sqlite3_column_bytes16(st, i) / int(sizeof(QChar))));
    }
    }
}

} // namespace

bool RecordSet::lade()
{
    // The reset encloses all changes to rows and fields, so attached views drop their indexes. A
    // pending edit or new row is discarded with them.
    beginResetModel();
    m_zeilen.clear();
    m_rowids.clear();
    m_felder.clear();
    m_index.clear();
    m_modus = Modus::Keiner;
    m_puffer.clear();
    bool ok = false;
    if (m_db && !m_tabelle.isEmpty()) {
        // The example above becomes SELECT rowid AS "_zeile_", Nr, Name FROM "Kunden" WHERE Nr >
        // ?; m_rest brings its own leading space. arg() with three texts replaces in one pass, so
        // a "%2" inside the columns is not taken for a placeholder.
        const QString sql =
            QStringLiteral("SELECT rowid AS \"_zeile_\", %1 FROM \"%2\"%3").arg(m_spalten, m_tabelle, m_rest);
        if (sqlite3* h = sqliteHandle(m_db->verbindung()))
            ok = ladeDirekt(h, sql);
        else
            m_fehler = QStringLiteral("Die Datenbank ist nicht geöffnet.");
    }
    endResetModel();
    return ok;
}

// The rows straight from SQLite: a large table (an account of many years' bookings) loads
// in a fraction of the time the driver's own row cache takes, with the same values.
bool RecordSet::ladeDirekt(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size()) * 2, &st, nullptr) != SQLITE_OK) {
        m_fehler = QString::fromUtf8(sqlite3_errmsg(h));
        // st is null after a failed prepare, which sqlite3_finalize() accepts.
        sqlite3_finalize(st);
        return false;
    }
    // The values pass through the same conversion as those written by setValue(), so a condition
    // compares like with like.
    for (int i = 0; i < m_quellWerte.size(); ++i)
        if (!binden(st, i + 1, Datenbank::alsSpeicherwert(m_quellWerte.at(i)))) {
            m_fehler = QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_finalize(st);
            return false;
        }
    const int spalten = sqlite3_column_count(st);
    // Column 0 is the added rowid, so result column i is field i - 1. Names are indexed in lower
    // case for lookups that ignore case; if two columns share a name, the later one is found.
    for (int i = 1; i < spalten; ++i) {
        const QString name = QString(static_cast<const QChar*>(sqlite3_column_name16(st, i))).remove(QLatin1Char('"'));
        m_felder << name;
        m_index.insert(name.toLower(), i - 1);
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        m_rowids << sqlite3_column_int64(st, 0);
        QVariantList werte;
        werte.reserve(spalten - 1);
        for (int i = 1; i < spalten; ++i)
            werte << spaltenWert(st, i);
        m_zeilen << werte;
    }
    // The loop also ends on an error. Rows read until then are dropped, so a failed load never
    // looks like a short table; the field names stay.
    const bool ok = rc == SQLITE_DONE;
    if (ok) {
        m_fehler.clear();
    } else {
        m_fehler = QString::fromUtf8(sqlite3_errmsg(h));
        m_zeilen.clear();
        m_rowids.clear();
    }
    sqlite3_finalize(st);
    return ok;
}

void RecordSet::setzePos(int pos)
{
    m_pos = pos;
    // Raised even if the position is the same as before, since the row under it may have changed.
    emit positionGeaendert(absolutePosition());
}

bool RecordSet::setAbsolutePosition(int pos)
{
    // Takes only existing rows; the position behind the last one is reached by moveNext() or a
    // deletion.
    if (pos < 0 || pos >= m_zeilen.size())
        return false;
    setzePos(pos);
    return true;
}

// An empty set has no first or last row, so both moves give -1.
void RecordSet::moveFirst() { setzePos(m_zeilen.isEmpty() ? -1 : 0); }
void RecordSet::moveLast() { setzePos(m_zeilen.isEmpty() ? -1 : int(m_zeilen.size()) - 1); }
void RecordSet::moveNext()
{
    // May step one past the last row: with three rows the cursor goes from 2 to 3.
    if (!eof())
        setzePos(m_pos + 1);
}
void RecordSet::movePrevious()
{
    if (!bof())
        setzePos(m_pos - 1);
}

int RecordSet::feldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

QString RecordSet::feldNameExakt(const QString& feld) const
{
    const int i = feldIndex(feld);
    return i < 0 ? QString() : m_felder.at(i);
}

QVariant RecordSet::value(int zeile, const QString& feld) const
{
    const int i = feldIndex(feld);
    if (i < 0 || zeile < 0 || zeile >= m_zeilen.size())
        return QVariant();
    // Buffered values are seen only through the current row while it is being edited; every other
    // row gives its loaded values.
    if (zeile == m_pos && m_modus == Modus::Bearbeiten && m_puffer.contains(i))
        return m_puffer.value(i);
    return m_zeilen.at(zeile).at(i);
}

QVariant RecordSet::value(const QString& feld) const
{
    // A new row has no place in m_zeilen yet, so only the buffer can answer. A field not set so
    // far, or an unknown one with index -1, gives an invalid variant.
    if (m_modus == Modus::Neu) {
        const int i = feldIndex(feld);
        return m_puffer.value(i);
    }
    return (bof() || eof()) ? QVariant() : value(m_pos, feld);
}

QString RecordSet::text(const QString& feld) const
{
    const QVariant v = value(feld);
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}
Geld RecordSet::geld(const QString& feld) const { return Geld::ausVariant(value(feld)); }
Geld RecordSet::geld(int zeile, const QString& feld) const { return Geld::ausVariant(value(zeile, feld)); }
double RecordSet::zahl(const QString& feld) const { return value(feld).toDouble(); }
qint64 RecordSet::ganzzahl(const QString& feld) const { return value(feld).toLongLong(); }
bool RecordSet::flag(const QString& feld) const { return value(feld).toLongLong() != 0; }
bool RecordSet::flag(int zeile, const QString& feld) const { return value(zeile, feld).toLongLong() != 0; }
QDate RecordSet::datum(const QString& feld) const
{
    // Only the date part is read: "2024-03-15T08:30:00" is cut to "2024-03-15". NULL or other text
    // gives an invalid date.
    return QDate::fromString(value(feld).toString().left(10), Qt::ISODate);
}

// Opens the buffer for the current row. The buffer does not note which row that is: update()
// writes to the row under the cursor at that time, so the cursor has to stay put in between.
bool RecordSet::edit()
{
    if (bof() || eof()) {
        m_fehler = QStringLiteral("Kein aktueller Datensatz.");
        return false;
    }
    m_modus = Modus::Bearbeiten;
    m_puffer.clear();
    return true;
}

// Needs a source but no current row. The cursor is not moved, so after cancelUpdate() the former
// row is current again.
bool RecordSet::addNew()
{
    if (m_tabelle.isEmpty()) {
        m_fehler = QStringLiteral("Keine Datenquelle.");
        return false;
    }
    m_modus = Modus::Neu;
    m_puffer.clear();
    return true;
}

bool RecordSet::setValue(const QString& feld, const QVariant& wert)
{
    const int i = feldIndex(feld);
    if (i < 0 || m_modus == Modus::Keiner) {
        m_fehler = QStringLiteral("Das Feld %1 kann nicht gesetzt werden.").arg(feld);
        return false;
    }
    // Converted on the way in, so value() already returns the stored form before update(). Setting
    // a field twice keeps the last value.
    m_puffer.insert(i, Datenbank::alsSpeicherwert(wert));
    return true;
}

void RecordSet::cancelUpdate()
{
    m_modus = Modus::Keiner;
    m_puffer.clear();
}

// Reads one row back after a write, because the database may hold other values than were sent, for
// example column defaults. *werte is touched only on success.
bool RecordSet::zeileNeuLesen(qint64 rowid, QVariantList* werte)
{
    QSqlQuery q(m_db->verbindung());
    QStringList felder;
    for (const QString& f : m_felder)
        felder << QStringLiteral("\"%1\"").arg(f);
    if (!q.prepare(
            QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = ?").arg(felder.join(QLatin1Char(',')), m_tabelle)))
        return false;
    q.addBindValue(rowid);
    if (!q.exec() || !q.next())
        return false;
    werte->clear();
    for (int i = 0; i < m_felder.size(); ++i)
        werte->append(q.value(i));
    return true;
}

// Writes the buffer as an UPDATE or an INSERT, or in memory alone. If the database refuses the
// statement, mode and buffer stay, so the caller can correct a field and try again or call
// cancelUpdate().
bool RecordSet::update()
{
    if (m_modus == Modus::Keiner || !m_db)
        return false;
    QStringList namen;
    QVariantList werte;
    // Names and values are gathered in one pass, so their order agrees with the order of the
    // question marks below.
    for (auto it = m_puffer.constBegin(); it != m_puffer.constEnd(); ++it) {
        namen << QStringLiteral("\"%1\"").arg(m_felder.at(it.key()));
        werte << it.value();
    }
    if (m_losgeloest)
        return imSpeicherUebernehmen();
    QSqlQuery q(m_db->verbindung());
    if (m_modus == Modus::Bearbeiten) {
        // No field was set, so there is nothing to write and the edit simply ends.
        if (namen.isEmpty()) {
            m_modus = Modus::Keiner;
            return true;
        }
        QStringList zuweisungen;
        for (const QString& n : namen)
            zuweisungen << n + QStringLiteral(" = ?");
        q.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?")
                      .arg(m_tabelle, zuweisungen.join(QStringLiteral(", "))));
        for (const QVariant& w : werte)
            q.addBindValue(w);
        // The rowid is bound last, as its question mark stands behind those of the assignments.
        q.addBindValue(m_rowids.at(m_pos));
        if (!q.exec()) {
            m_fehler = q.lastError().text();
            return false;
        }
        // The buffered values go in first and stand if the row cannot be read back; otherwise the
        // fresh row replaces them.
        for (auto it = m_puffer.constBegin(); it != m_puffer.constEnd(); ++it)
            m_zeilen[m_pos][it.key()] = it.value();
        QVariantList frisch;
        if (zeileNeuLesen(m_rowids.at(m_pos), &frisch))
            m_zeilen[m_pos] = frisch;
        m_modus = Modus::Keiner;
        m_puffer.clear();
        // The whole row is reported, since reading back may change fields that were not set.
        emit dataChanged(index(m_pos, 0), index(m_pos, columnCount() - 1));
        return true;
    }
    // New row.
    if (namen.isEmpty())
        q.prepare(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(m_tabelle));
    else {
        // One question mark for each field set: two fields give "(?,?)". With no fields there is
        // no list to build, hence DEFAULT VALUES above.
        QStringList fragen;
        for (int i = 0; i < namen.size(); ++i)
            fragen << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(m_tabelle, namen.join(QLatin1Char(',')), fragen.join(QLatin1Char(','))));
        for (const QVariant& w : werte)
            q.addBindValue(w);
    }
    if (!q.exec()) {
        m_fehler = q.lastError().text();
        return false;
    }
    const qint64 rowid = q.lastInsertId().toLongLong();
    QVariantList neu;
    // If the new row cannot be read back, it is built from the buffer in field order, with invalid
    // variants for fields not set. This has to happen before the buffer is cleared.
    if (!zeileNeuLesen(rowid, &neu)) {
        neu.clear();
        for (int i = 0; i < m_felder.size(); ++i)
            neu << m_puffer.value(i);
    }
    m_modus = Modus::Keiner;
    m_puffer.clear();
    // The row goes to the end whatever the ORDER BY of the source; requery() puts it in its sorted
    // place.
    const int zeile = int(m_zeilen.size());
    beginInsertRows(QModelIndex(), zeile, zeile);
    m_zeilen << neu;
    m_rowids << rowid;
    endInsertRows();
    // The cursor moves only after the insertion is complete, so a slot of positionGeaendert()
    // finds the new row.
    setzePos(zeile);
    return true;
}

// The counterpart of update() for a detached set: the buffer goes straight into m_zeilen and no
// SQL is run.
bool RecordSet::imSpeicherUebernehmen()
{
    if (m_modus == Modus::Bearbeiten) {
        for (auto it = m_puffer.constBegin(); it != m_puffer.constEnd(); ++it)
            m_zeilen[m_pos][it.key()] = it.value();
        m_modus = Modus::Keiner;
        m_puffer.clear();
        emit dataChanged(index(m_pos, 0), index(m_pos, columnCount() - 1));
        return true;
    }
    QVariantList neu;
    for (int i = 0; i < m_felder.size(); ++i)
        neu << m_puffer.value(i);
    m_modus = Modus::Keiner;
    m_puffer.clear();
    const int zeile = int(m_zeilen.size());
    beginInsertRows(QModelIndex(), zeile, zeile);
    m_zeilen << neu;
    // No database row stands behind this one, but m_rowids needs an entry to stay parallel to
    // m_zeilen.
    m_rowids << -1;
    endInsertRows();
    setzePos(zeile);
    return true;
}

bool RecordSet::deleteCurrent()
{
    if (bof() || eof() || !m_db)
        return false;
    QSqlQuery q(m_db->verbindung());
    q.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(m_tabelle));
    q.addBindValue(m_rowids.at(m_pos));
    // A detached set skips the statement and removes only the row in memory.
    if (!m_losgeloest && !q.exec()) {
        m_fehler = q.lastError().text();
        return false;
    }
    // A bound view may move the cursor while it is told of the removal, so the row to
    // drop is taken before.
    const int zeile = m_pos;
    beginRemoveRows(QModelIndex(), zeile, zeile);
    m_zeilen.removeAt(zeile);
    m_rowids.removeAt(zeile);
    endRemoveRows();
    m_modus = Modus::Keiner;
    // The same index now names the following row. After the last of three rows is deleted,
    // position 2 equals the new row count, so the cursor stands behind the end.
    setzePos(zeile);
    return true;
}

// Writes one field of any row at once, leaving cursor, mode and buffer alone. The row in memory
// changes only after the database has accepted the value, and it is not read back.
bool RecordSet::schreibeFeld(int zeile, const QString& feld, const QVariant& wert)
{
    const int i = feldIndex(feld);
    if (i < 0 || zeile < 0 || zeile >= m_zeilen.size() || !m_db)
        return false;
    const QVariant gespeichert = Datenbank::alsSpeicherwert(wert);
    QSqlQuery q(m_db->verbindung());
    q.prepare(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(m_tabelle, m_felder.at(i)));
    q.addBindValue(gespeichert);
    q.addBindValue(m_rowids.at(zeile));
    if (!m_losgeloest && !q.exec()) {
        m_fehler = q.lastError().text();
        return false;
    }
    m_zeilen[zeile][i] = gespeichert;
    emit dataChanged(index(zeile, i), index(zeile, i));
    return true;
}

// Writes several fields of a row in one UPDATE, so they are stored together or not at all. An
// unknown field name ends the call before anything is written.
bool RecordSet::schreibeFelder(int zeile, const QList<QPair<QString, QVariant>>& werte)
{
    if (zeile < 0 || zeile >= m_zeilen.size() || !m_db || werte.isEmpty())
        return false;
    QStringList zuweisungen;
    QList<int> spalten;
    QVariantList gespeichert;
    for (const auto& w : werte) {
        const int i = feldIndex(w.first);
        if (i < 0) {
            m_fehler = QStringLiteral("Das Feld %1 ist nicht vorhanden.").arg(w.first);
            return false;
        }
        zuweisungen << QStringLiteral("\"%1\" = ?").arg(m_felder.at(i));
        spalten << i;
        gespeichert << Datenbank::alsSpeicherwert(w.second);
    }
    QSqlQuery q(m_db->verbindung());
    q.prepare(
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?").arg(m_tabelle, zuweisungen.join(QStringLiteral(", "))));
    for (const QVariant& v : gespeichert)
        q.addBindValue(v);
    q.addBindValue(m_rowids.at(zeile));
    if (!m_losgeloest && !q.exec()) {
        m_fehler = q.lastError().text();
        return false;
    }
    // spalten and gespeichert were filled side by side, so entry k of both belongs to the same
    // field.
    for (int k = 0; k < spalten.size(); ++k)
        m_zeilen[zeile][spalten.at(k)] = gespeichert.at(k);
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
    return true;
}

// Qt asks for the children of a cell with a valid parent; a flat table has none, so both counts
// are 0 there.
int RecordSet::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_zeilen.size()); }
int RecordSet::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_felder.size()); }

QVariant RecordSet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size() || index.column() >= m_felder.size())
        return QVariant();
    // Shows the loaded rows, not the buffer, so a view sees an edit only after update().
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_zeilen.at(index.row()).at(index.column());
    return QVariant();
}

bool RecordSet::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // An edit in a view is written to its row at once and needs neither edit() nor update().
    return schreibeFeld(index.row(), m_felder.at(index.column()), value);
}

Qt::ItemFlags RecordSet::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant RecordSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_felder.size())
        return m_felder.at(section);
    // Row headers and other roles get the defaults of Qt, such as row numbers counted from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
