/*
 * Holds the rows of one SELECT over a single table in memory and serves them as a cursor with a
 * current row and as an editable Qt table model. A source is split into columns, table and
 * remainder, then loaded through SQLite with the rowid in front, and that rowid addresses the row
 * in later writes. Values lie row after row in m_werte, with running column sums in m_summen that
 * each change must keep in step. Changes go through edit() or addNew(), then setValue() and
 * update(), or straight through schreibeFeld() and schreibeFelder(). With m_losgeloest set,
 * changes stay in memory.
 */
#include "datenbank/recordset.h"

#include "grundwerte/datum.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

RecordSet::RecordSet(QObject* parent) : QAbstractTableModel(parent) {}

RecordSet::RecordSet(std::shared_ptr<Datenbank> db, QObject* parent) : QAbstractTableModel(parent), m_db(std::move(db))
{
}

// Drops the rows of the old database before the handle changes. The source text and table name
// stay set, so a later requery() runs the same source against the new database.
void RecordSet::setDatenbank(std::shared_ptr<Datenbank> db)
{
    schliessen();
    m_db = std::move(db);
}

// Checks everything before it stores anything: a source that is refused leaves the previous one in
// place, with the reason in m_fehler. It loads nothing itself; requery() must follow.
bool RecordSet::quelleSetzen(const QString& sql, const QVariantList& werte, const QStringList& sofort)
{
    // "select * from Buchung where Jahr = ?" gives "*", "Buchung" and " where Jahr = ?". The table
    // must be one plain name, so quoted names and a comma list right after it do not match.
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
    // The name as the database knows it replaces the one in the query; an empty answer means there
    // is no such table.
    const QString tabelle = m_db->tabellenName(m.captured(2));
    if (tabelle.isEmpty()) {
        m_fehler = QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(m.captured(2));
        return false;
    }
    m_quelle = sql;
    m_quellWerte = werte;
    m_tabelle = tabelle;
    m_spalten = m.captured(1).trimmed();
    // Keeps its leading white space, because lade() puts it directly behind the quoted table name.
    m_rest = m.captured(3);
    m_sofort = sofort;
    return true;
}

bool RecordSet::setRecordSource(const QString& sql, const QVariantList& werte)
{
    return quelleSetzen(sql, werte, {}) && requery();
}

bool RecordSet::setRecordSourceTeilweise(const QString& sql, const QStringList& sofort)
{
    return quelleSetzen(sql, {}, sofort) && requery();
}

// The cursor is set after a failed load too: without rows it goes to -1, and listeners are told in
// either case.
bool RecordSet::requery()
{
    const bool ok = lade();
    setzePos(m_rowids.isEmpty() ? -1 : 0);
    return ok;
}

// Empties the rows, fields, sums and any pending edit, but not the source. The position is reset
// without a signal, unlike in setzePos().
void RecordSet::schliessen()
{
    beginResetModel();
    m_summen.clear();
    m_werte.clear();
    m_spaeter.clear();
    m_ganz.clear();
    m_rowids.clear();
    m_felder.clear();
    m_index.clear();
    m_breite = 0;
    endResetModel();
    m_modus = Modus::Keiner;
    m_puffer.clear();
    m_pos = -1;
}

// Moves the loaded rows out of another record set instead of reading them again. An edit pending
// here is discarded, one pending in the source is not taken over, and the cursor starts at the
// first row.
void RecordSet::uebernehmen(RecordSet& quelle)
{
    beginResetModel();
    m_db = quelle.m_db;
    m_quelle = std::move(quelle.m_quelle);
    m_quellWerte = std::move(quelle.m_quellWerte);
    m_tabelle = std::move(quelle.m_tabelle);
    m_spalten = std::move(quelle.m_spalten);
    m_rest = std::move(quelle.m_rest);
    m_felder = std::move(quelle.m_felder);
    m_index = std::move(quelle.m_index);
    m_werte = std::move(quelle.m_werte);
    m_breite = quelle.m_breite;
    m_sofort = std::move(quelle.m_sofort);
    m_spaeter = std::move(quelle.m_spaeter);
    m_ganz = std::move(quelle.m_ganz);
    m_rowids = std::move(quelle.m_rowids);
    m_summen = std::move(quelle.m_summen);
    m_fehler = std::move(quelle.m_fehler);
    m_datenstand = quelle.m_datenstand;
    m_modus = Modus::Keiner;
    m_puffer.clear();
    endResetModel();
    // The source gave up its lists above, so it is closed properly: its own views get a reset and
    // it lets go of the database, which m_db here already shares.
    quelle.setDatenbank(nullptr);
    setzePos(m_rowids.isEmpty() ? -1 : 0);
}

// Everything derived from the old rows is cleared inside the model reset, so no view sees old sums
// or flags beside new rows. On failure the set stays without rows.
bool RecordSet::lade()
{
    beginResetModel();
    m_summen.clear();
    m_werte.clear();
    m_spaeter.clear();
    m_ganz.clear();
    m_rowids.clear();
    m_felder.clear();
    m_index.clear();
    m_breite = 0;
    m_modus = Modus::Keiner;
    m_puffer.clear();
    bool ok = false;
    if (m_db && !m_tabelle.isEmpty()) {
        // The rowid is always column 0 of the statement, so the fields of the source begin at
        // column 1.
        const QString sql =
            QStringLiteral("SELECT rowid AS \"_zeile_\", %1 FROM \"%2\"%3").arg(m_spalten, m_tabelle, m_rest);
        if (sqlite3* h = m_db->sqliteVerbindung()) {
            m_datenstand = m_db->datenstand();
            ok = ladeDirekt(h, sql);
        } else
            m_fehler = QStringLiteral("Die Datenbank ist nicht geöffnet.");
    }
    endResetModel();
    return ok;
}

// The rows straight from SQLite: a large table (an account of many years' bookings) loads
// in a fraction of the time the driver's own row cache takes, with the same values.
bool RecordSet::ladeDirekt(sqlite3* h, const QString& ganzSql)
{
    QString sql = ganzSql;
    // Statement column of each field; empty: the statement's columns are the fields.
    std::vector<int> karte;
    const bool teilweise = !m_sofort.isEmpty() && teilweiseVorbereiten(h, &sql, &karte);
    // The reason is fetched before the statement is finalized, since later calls on the connection
    // can replace it. The fields go as well, because a partial preparation may already have filled
    // them.
    const auto fehlschlag = [&](sqlite3_stmt* st) {
        m_fehler = Datenbank::fehlerGrund(h);
        sqlite3_finalize(st);
        m_felder.clear();
        m_index.clear();
        m_spaeter.clear();
        return false;
    };
    sqlite3_stmt* st = nullptr;
    // SQLite wants the length in bytes, and a UTF-16 unit has two. Parameters are then bound from
    // 1, while m_quellWerte counts from 0.
    if (sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size()) * 2, &st, nullptr) != SQLITE_OK)
        return fehlschlag(st);
    for (int i = 0; i < m_quellWerte.size(); ++i)
        if (!Datenbank::wertBinden(st, i + 1, m_quellWerte.at(i)))
            return fehlschlag(st);
    if (!teilweise) {
        const int spalten = sqlite3_column_count(st);
        // Column 1 of the statement becomes field 0, and so on. Names are indexed in lower case
        // for feldIndex(); if two columns share a name, the later one is found.
        for (int i = 1; i < spalten; ++i) {
            const QString name =
                QString(static_cast<const QChar*>(sqlite3_column_name16(st, i))).remove(QLatin1Char('"'));
            m_felder << name;
            m_index.insert(name.toLower(), i - 1);
            karte.push_back(i);
        }
    }
    // From here on the cell of row z and field c is at z * m_breite + c in m_werte: with 5 fields,
    // row 2 and field 3 are at 13. Each row must therefore have exactly m_breite cells.
    m_breite = int(karte.size());
    const size_t breite = karte.size();
    if (teilweise) {
        // The whole table is read (a book's categories): its rows are counted first, so
        // the values go into memory taken once instead of being copied each time the
        // list grows.
        const qsizetype zeilen = zeilenDerTabelle(h);
        m_rowids.reserve(zeilen);
        m_werte.reserve(zeilen * qsizetype(breite));
    }
    // A text equal to the one before in its column (the same date on many bookings in date
    // order) shares that one's string: fewer allocations and less memory for large tables.
    std::vector<std::string> letzteTexte(breite);
    // The place in m_werte of the last new text in each column, -1 before the first. It is an
    // index and not a pointer because the list may move while it grows.
    std::vector<qsizetype> letzteStelle(breite, -1);
    // The sums of the columns that hold only real numbers (amounts) are taken while the
    // values pass by: a long table is not walked again for its sum. A table read in part
    // (a book's categories, whose many amount columns are asked for one or two sums) sums
    // a column when it is first asked for instead.
    const bool summieren = !teilweise;
    std::vector<Geld> summen(breite);
    // Stays 1 while a column shows nothing but real numbers and NULL. An integer, text or blob
    // clears it, and summe() then works the sum out when asked.
    std::vector<char> nurZahlen(breite, 1);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        m_rowids << sqlite3_column_int64(st, 0);
        // A row read in part has its cells made empty at once (most stay so until asked
        // for) and the read ones filled in place; a whole row makes each cell from its value.
        const qsizetype anfang = m_werte.size();
        QVariant* zeile = nullptr;
        if (teilweise) {
            m_werte.resize(anfang + qsizetype(breite));
            zeile = m_werte.data() + anfang;
        }
        const auto ablegen = [&](size_t c, auto&& wert) {
            if (zeile)
                zeile[c] = QVariant(std::forward<decltype(wert)>(wert));
            else
                m_werte.emplaceBack(std::forward<decltype(wert)>(wert));
        };
        for (size_t c = 0; c < breite; ++c) {
            const int i = karte[c];
            if (i < 0) // read when first asked for
                continue;
            sqlite3_value* v = sqlite3_column_value(st, i);
            const int typ = sqlite3_value_type(v);
            if (typ == SQLITE_FLOAT) {
                const double d = sqlite3_value_double(v);
                if (summieren)
                    summen[c] += Geld::ausDouble(d);
                ablegen(c, d);
                continue;
            }
            // NULL adds nothing to a sum, so it does not disqualify the column.
            if (typ != SQLITE_NULL)
                nurZahlen[c] = 0;
            if (typ != SQLITE_TEXT) {
                ablegen(c, Datenbank::wertAus(v));
                continue;
            }
            // The files are stored in UTF-8: Qt's decoder is faster than SQLite's
            // conversion to UTF-16, which allocates a buffer for every value.
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const std::string_view text(t, size_t(sqlite3_value_bytes(v)));
            qsizetype& stelle = letzteStelle[c];
            if (stelle >= 0 && text == letzteTexte[c]) {
                // Copied out first: the list may move its values while it grows.
                ablegen(c, QVariant(m_werte.at(stelle)));
                continue;
            }
            letzteTexte[c].assign(text);
            // Stays at the first cell of a run of equal texts. A NULL in between does not end the
            // run, since the comparison is with the last text and not with the last row.
            stelle = anfang + qsizetype(c);
            ablegen(c, QString::fromUtf8(text.data(), qsizetype(text.size())));
        }
    }
    // The loop also ends on an error in mid-read. The rows read so far are then thrown away, so a
    // partial result never passes for the whole table.
    const bool ok = rc == SQLITE_DONE;
    if (ok) {
        for (size_t c = 0; c < breite && summieren; ++c)
            if (nurZahlen[c] && karte[c] >= 0)
                m_summen.insert(int(c), summen[c]);
        // One flag per row, 0 while its postponed columns are unread. For a table read whole,
        // m_ganz stays empty.
        if (teilweise)
            m_ganz.assign(size_t(m_rowids.size()), 0);
        m_fehler.clear();
    } else {
        m_fehler = Datenbank::fehlerGrund(h);
        m_werte.clear();
        m_rowids.clear();
    }
    sqlite3_finalize(st);
    return ok;
}

// The count ignores any condition in m_rest, so it can be higher than the rows that arrive. That
// does no harm, as it merely sizes the reservation; on an error it is 0 and the lists grow as they
// go.
qsizetype RecordSet::zeilenDerTabelle(sqlite3* h) const
{
    const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(Datenbank::bezeichner(m_tabelle));
    sqlite3_stmt* st = nullptr;
    qsizetype zeilen = 0;
    if (sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size()) * 2, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        zeilen = qsizetype(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return zeilen;
}

// Builds a statement that reads just the fields in m_sofort and notes the others in m_spaeter. It
// returns false, with the members and both outputs untouched, when the source is not a plain "*"
// or nothing would be postponed; the caller then reads the table whole.
bool RecordSet::teilweiseVorbereiten(sqlite3* h, QString* sql, std::vector<int>* karte)
{
    if (m_spalten != QLatin1String("*"))
        return false;
    // The table's fields as "*" gives them, from the statement without running it.
    const QString alle = QStringLiteral("SELECT * FROM %1").arg(Datenbank::bezeichner(m_tabelle));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare16_v2(h, alle.utf16(), int(alle.size()) * 2, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    QStringList felder, sofort;
    std::vector<int> k;
    std::vector<char> spaeter;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const QString name = QString(static_cast<const QChar*>(sqlite3_column_name16(st, i)));
        felder << name;
        const bool jetzt = m_sofort.contains(name, Qt::CaseInsensitive);
        if (jetzt)
            sofort << Datenbank::bezeichner(name);
        // The size after the append is the statement column, since column 0 is the rowid. With
        // fields Id, Name, Jan, Feb and Id and Feb wanted at once, the map is 1, -1, -1, 2 and
        // m_spaeter is 0, 1, 1, 0.
        k.push_back(jetzt ? int(sofort.size()) : -1);
        spaeter.push_back(jetzt ? 0 : 1);
    }
    sqlite3_finalize(st);
    // Decided before any member is changed, so the caller can still fill the fields from its own
    // statement.
    if (sofort.size() == felder.size() || felder.isEmpty())
        return false;
    for (int i = 0; i < felder.size(); ++i) {
        m_felder << felder.at(i);
        m_index.insert(felder.at(i).toLower(), i);
    }
    m_spaeter = std::move(spaeter);
    *karte = std::move(k);
    *sql = QStringLiteral("SELECT rowid AS \"_zeile_\"%1 FROM \"%2\"%3")
               .arg(sofort.isEmpty() ? QString() : QStringLiteral(", ") + sofort.join(QStringLiteral(", ")), m_tabelle,
                    m_rest);
    return true;
}

// Fills the postponed cells for a window of rows around the given one: row 100 brings 84 to 163,
// row 5 brings 0 to 68. Without a connection, or if the statement fails, the cells stay empty and
// the flags stay 0, so the rows remain due for reading.
void RecordSet::nachladen(qsizetype zeile) const
{
    sqlite3* h = m_db ? m_db->sqliteVerbindung() : nullptr;
    if (!h)
        return;
    QStringList namen;
    for (size_t c = 0; c < m_spaeter.size(); ++c)
        if (m_spaeter[c])
            namen << Datenbank::bezeichner(m_felder.at(int(c)));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                            .arg(namen.join(QStringLiteral(", ")), Datenbank::bezeichner(m_tabelle));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size()) * 2, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    // The rows around the one asked for, more of those below it: a view asks for the rows
    // it shows from the top, a walk goes down (or up) the rows.
    const qsizetype von = qMax<qsizetype>(0, zeile - 16);
    const qsizetype bis = qMin<qsizetype>(m_rowids.size(), zeile + 64);
    for (qsizetype z = von; z < bis; ++z) {
        if (m_ganz[size_t(z)])
            continue;
        sqlite3_bind_int64(st, 1, m_rowids.at(z));
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            break; // read again when next asked for
        // A row that another program has removed since keeps no values.
        sqlite3_value* leer = nullptr;
        // The statement lists the postponed columns in the order of m_spaeter, so k counts
        // statement columns while c counts fields.
        for (size_t c = 0, k = 0; c < m_spaeter.size(); ++c) {
            if (!m_spaeter[c])
                continue;
            sqlite3_value* v = rc == SQLITE_ROW ? sqlite3_column_value(st, int(k++)) : leer;
            QVariant& ziel = m_werte[z * m_breite + qsizetype(c)];
            if (!v)
                ziel = QVariant(QMetaType::fromType<QString>());
            else if (sqlite3_value_type(v) == SQLITE_TEXT)
                ziel = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
            else
                ziel = Datenbank::wertAus(v);
        }
        // Set for a vanished row too, so it is not looked up again. The reset that follows frees
        // the statement for the next rowid.
        m_ganz[size_t(z)] = 1;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void RecordSet::zeileSetzen(qsizetype zeile, const QVariantList& werte)
{
    for (int i = 0; i < m_breite && i < werte.size(); ++i)
        zelleSetzen(zeile, i, werte.at(i));
}

// A cached sum is moved by the difference, so the old value must be read before it is overwritten:
// a sum of 100 with a cell going from 20 to 25 becomes 105.
void RecordSet::zelleSetzen(qsizetype zeile, int spalte, const QVariant& wert)
{
    QVariant& z = zelle(zeile, spalte);
    if (auto s = m_summen.find(spalte); s != m_summen.end())
        *s += Geld::ausVariant(wert) - Geld::ausVariant(z);
    z = wert;
}

// Expects one value for each field; a shorter or longer list would shift the cells of every row
// added after it. The row goes to the end whatever order the source asks for, and becomes the
// current one.
void RecordSet::zeileAnhaengen(const QVariantList& werte, qint64 rowid)
{
    const int zeile = int(m_rowids.size());
    beginInsertRows(QModelIndex(), zeile, zeile);
    m_werte << werte;
    m_rowids << rowid;
    // Where rows carry flags the new one needs its own, or m_ganz would no longer line up with
    // m_rowids. It comes with its values, so nothing is left to read.
    if (!m_ganz.empty())
        m_ganz.push_back(1);
    for (auto s = m_summen.begin(); s != m_summen.end(); ++s)
        *s += Geld::ausVariant(werte.value(s.key()));
    endInsertRows();
    setzePos(zeile);
}

// Computed at the first request and then kept in m_summen, where changes to the rows update it.
// Values still in the edit buffer do not count until update(). An unknown field gives an empty
// amount.
Geld RecordSet::summe(const QString& feld) const
{
    const int i = feldIndex(feld);
    if (i < 0)
        return Geld();
    if (auto s = m_summen.constFind(i); s != m_summen.constEnd())
        return *s;
    Geld g;
    for (qsizetype z = 0; z < m_rowids.size(); ++z)
        g += Geld::ausVariant(zelle(z, i));
    m_summen.insert(i, g);
    return g;
}

// Does not check the range: -1 stands for no row, and a position equal to the row count lies
// behind the last one. setAbsolutePosition() is the checked way in.
void RecordSet::setzePos(int pos)
{
    m_pos = pos;
    emit positionGeaendert(absolutePosition());
}

bool RecordSet::setAbsolutePosition(int pos)
{
    if (pos < 0 || pos >= m_rowids.size())
        return false;
    setzePos(pos);
    return true;
}

void RecordSet::moveFirst() { setzePos(m_rowids.isEmpty() ? -1 : 0); }
void RecordSet::moveLast() { setzePos(m_rowids.isEmpty() ? -1 : int(m_rowids.size()) - 1); }
// May step from the last row to the position behind it, which lets a loop run until eof(); from
// there it goes no further.
void RecordSet::moveNext()
{
    if (!eof())
        setzePos(m_pos + 1);
}
void RecordSet::movePrevious()
{
    if (!bof())
        setzePos(m_pos - 1);
}

int RecordSet::feldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

// A pending edit shows through for the current row alone; other rows, and fields not yet set, give
// the stored value.
QVariant RecordSet::value(int zeile, const QString& feld) const
{
    const int i = feldIndex(feld);
    if (i < 0 || zeile < 0 || zeile >= m_rowids.size())
        return QVariant();
    if (zeile == m_pos && m_modus == Modus::Bearbeiten && m_puffer.contains(i))
        return m_puffer.value(i);
    return zelle(zeile, i);
}

QVariant RecordSet::value(const QString& feld) const
{
    // A new row has no place in m_werte yet, so its values come from the buffer alone. A field not
    // set so far is invalid, and so is an unknown one, as its index -1 is never buffered.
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
// Anything but 0 counts as set, so a stored -1 is as true as a 1. NULL and unknown fields read as
// false.
bool RecordSet::flag(const QString& feld) const { return value(feld).toLongLong() != 0; }
bool RecordSet::flag(int zeile, const QString& feld) const { return value(zeile, feld).toLongLong() != 0; }
QDate RecordSet::datum(const QString& feld) const { return Datum::gespeichert(value(feld)); }

// Starts with an empty buffer, so earlier unsaved values are lost. The buffer will hold just the
// fields that are set, and update() writes no others.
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

// Leaves the cursor where it is; it moves to the new row once update() has stored it.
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
    // Converted to the stored form at once, so that reading the value back before update() gives
    // what will be written. Setting a field twice keeps the later value.
    m_puffer.insert(i, Datenbank::alsSpeicherwert(wert));
    return true;
}

void RecordSet::cancelUpdate()
{
    m_modus = Modus::Keiner;
    m_puffer.clear();
}

// Reads a row back after a write, since defaults, triggers or column types can make the stored
// values differ from those sent. The output list is changed only on success; update() falls back
// to the buffered values otherwise.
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

// Writes the buffer as one UPDATE or INSERT. If the database refuses, the mode and buffer stay as
// they are, so the caller can correct a value and try again or call cancelUpdate().
bool RecordSet::update()
{
    if (m_modus == Modus::Keiner || !m_db)
        return false;
    QStringList namen;
    QVariantList werte;
    // Names and values are gathered in the same pass, so they match by position when the
    // placeholders are bound.
    for (auto it = m_puffer.constBegin(); it != m_puffer.constEnd(); ++it) {
        namen << QStringLiteral("\"%1\"").arg(m_felder.at(it.key()));
        werte << it.value();
    }
    if (m_losgeloest)
        return imSpeicherUebernehmen();
    QSqlQuery q(m_db->verbindung());
    if (m_modus == Modus::Bearbeiten) {
        // An edit that set nothing succeeds without touching the database.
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
        // Bound last, because the rowid belongs to the final placeholder in the WHERE part.
        q.addBindValue(m_rowids.at(m_pos));
        if (!q.exec()) {
            m_fehler = m_db->fehlerGrund(q.lastError());
            return false;
        }
        // The buffered values go in first, so memory is right even if reading the row back fails;
        // otherwise the fresh row then replaces them all.
        for (auto it = m_puffer.constBegin(); it != m_puffer.constEnd(); ++it)
            zelleSetzen(m_pos, it.key(), it.value());
        QVariantList frisch;
        if (zeileNeuLesen(m_rowids.at(m_pos), &frisch))
            zeileSetzen(m_pos, frisch);
        m_modus = Modus::Keiner;
        m_puffer.clear();
        // Reports the whole row, as the values read back may differ in fields that were not set.
        // The buffer is already empty, so a view that reads now gets the stored values.
        emit dataChanged(index(m_pos, 0), index(m_pos, columnCount() - 1));
        return true;
    }
    // New row.
    if (namen.isEmpty())
        q.prepare(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(m_tabelle));
    else {
        QStringList fragen;
        for (int i = 0; i < namen.size(); ++i)
            fragen << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(m_tabelle, namen.join(QLatin1Char(',')), fragen.join(QLatin1Char(','))));
        for (const QVariant& w : werte)
            q.addBindValue(w);
    }
    if (!q.exec()) {
        m_fehler = m_db->fehlerGrund(q.lastError());
        return false;
    }
    const qint64 rowid = q.lastInsertId().toLongLong();
    QVariantList neu;
    if (!zeileNeuLesen(rowid, &neu)) {
        neu.clear();
        for (int i = 0; i < m_felder.size(); ++i)
            neu << m_puffer.value(i);
    }
    // Must come before the row is appended: that moves the cursor and signals it, and a listener
    // reading a value in mode Neu would be answered from the buffer.
    m_modus = Modus::Keiner;
    m_puffer.clear();
    zeileAnhaengen(neu, rowid);
    return true;
}

// The counterpart of update() for a detached set: the buffer goes into the rows without any SQL.
// Fields not set in a new row stay empty, as no database supplies defaults.
bool RecordSet::imSpeicherUebernehmen()
{
    if (m_modus == Modus::Bearbeiten) {
        for (auto it = m_puffer.constBegin(); it != m_puffer.constEnd(); ++it)
            zelleSetzen(m_pos, it.key(), it.value());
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
    // The row exists in no table, so it gets -1 in place of a rowid.
    zeileAnhaengen(neu, -1);
    return true;
}

// Needs a current row and a database handle, even when detached. The row leaves the table first;
// if that fails, memory is left unchanged.
bool RecordSet::deleteCurrent()
{
    if (bof() || eof() || !m_db)
        return false;
    QSqlQuery q(m_db->verbindung());
    q.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(m_tabelle));
    q.addBindValue(m_rowids.at(m_pos));
    if (!m_losgeloest && !q.exec()) {
        m_fehler = m_db->fehlerGrund(q.lastError());
        return false;
    }
    // A bound view may move the cursor while it is told of the removal, so the row to
    // drop is taken before.
    const int zeile = m_pos;
    beginRemoveRows(QModelIndex(), zeile, zeile);
    // The sums need the values of the row, so they are reduced before its cells are removed.
    for (auto s = m_summen.begin(); s != m_summen.end(); ++s)
        *s -= Geld::ausVariant(zelle(zeile, s.key()));
    // Cuts out one row's block of cells: for row 3 with 5 fields, those at 15 to 19.
    m_werte.remove(qsizetype(zeile) * m_breite, m_breite);
    m_rowids.removeAt(zeile);
    if (!m_ganz.empty())
        m_ganz.erase(m_ganz.begin() + zeile);
    endRemoveRows();
    m_modus = Modus::Keiner;
    // The same number now means the row that followed. After the last of 5 rows is deleted,
    // position 4 lies behind the 4 that are left.
    setzePos(zeile);
    return true;
}

// Writes one cell at once, without edit mode, buffer or a move of the cursor. The row is not read
// back, so memory holds the converted value and not what a trigger might have made of it.
bool RecordSet::schreibeFeld(int zeile, const QString& feld, const QVariant& wert)
{
    const int i = feldIndex(feld);
    if (i < 0 || zeile < 0 || zeile >= m_rowids.size() || !m_db)
        return false;
    const QVariant gespeichert = Datenbank::alsSpeicherwert(wert);
    QSqlQuery q(m_db->verbindung());
    q.prepare(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(m_tabelle, m_felder.at(i)));
    q.addBindValue(gespeichert);
    q.addBindValue(m_rowids.at(zeile));
    if (!m_losgeloest && !q.exec()) {
        m_fehler = m_db->fehlerGrund(q.lastError());
        return false;
    }
    zelleSetzen(zeile, i, gespeichert);
    emit dataChanged(index(zeile, i), index(zeile, i));
    return true;
}

// Writes several fields of a row in one UPDATE, so either all of them are stored or none. The
// names are resolved first: one unknown field ends the call before anything is written.
bool RecordSet::schreibeFelder(int zeile, const QList<QPair<QString, QVariant>>& werte)
{
    if (zeile < 0 || zeile >= m_rowids.size() || !m_db || werte.isEmpty())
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
        m_fehler = m_db->fehlerGrund(q.lastError());
        return false;
    }
    for (int k = 0; k < spalten.size(); ++k)
        zelleSetzen(zeile, spalten.at(k), gespeichert.at(k));
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
    return true;
}

// A table has no child rows, and Qt expects 0 for any valid parent; the same goes for the columns.
int RecordSet::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rowids.size()); }
int RecordSet::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_felder.size()); }

// Shows the stored values, not the edit buffer: a view sees a pending edit after update() reports
// the change.
QVariant RecordSet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowids.size() || index.column() >= m_breite)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return zelle(index.row(), index.column());
    return QVariant();
}

// An edit in a view goes straight to the database. schreibeFeld() reports the change, and on false
// the cell keeps its old value.
bool RecordSet::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    return schreibeFeld(index.row(), m_felder.at(index.column()), value);
}

Qt::ItemFlags RecordSet::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// Field names head the columns; row headers and other roles are left to the base class.
QVariant RecordSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_felder.size())
        return m_felder.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
