/*
 * Reads an old database file, either Jet (through libmdb) or SQLite, into record lists held in
 * memory. AltDatenbank::oeffnen must come first: it tells the two formats apart and collects the
 * table names, and lesen then copies one table whole into a Satzliste. From then on the list needs
 * neither the file nor the AltDatenbank. A Satzliste keeps a current row that the move methods
 * shift and that value and the typed getters read from. Values keep their type inside QVariant,
 * with money as Geld, so sorting and the als... conversions can treat each kind properly.
 */
#include "altdatenbank.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include <mdbtools.h>

// ---- Satzliste ----

Satzliste::Satzliste(const QStringList& felder, QList<QVariantList> zeilen)
    : m_felder(felder), m_zeilen(std::move(zeilen))
{
    // Field names are found without regard to case, so the key is lower-cased here and again in
    // feldIndex. Of two names that differ only in case, a lookup finds the later one.
    for (int i = 0; i < m_felder.size(); ++i)
        m_index.insert(m_felder.at(i).toLower(), i);
    moveFirst();
}

int Satzliste::feldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

// A row outside the list is refused and the current row stays where it was; on an empty list every
// position fails.
bool Satzliste::setAbsolutePosition(int pos)
{
    if (pos < 0 || pos >= m_zeilen.size())
        return false;
    m_pos = pos;
    return true;
}

// Stops at size(), one past the last row, so further calls change nothing and a single
// movePrevious leads back to the last row.
void Satzliste::moveNext()
{
    if (m_pos < m_zeilen.size())
        ++m_pos;
}

// Stops at -1, one before the first row, the counterpart of moveNext.
void Satzliste::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

QVariant Satzliste::value(const QString& feld) const
{
    if (bof() || eof())
        return QVariant();
    return wert(m_pos, feldIndex(feld));
}

// Money brings its own text and a date becomes yyyy-MM-dd; other kinds use QVariant's conversion.
QString Satzliste::alsText(const QVariant& v)
{
    if (v.isNull())
        return QString(QLatin1String(""));
    if (v.userType() == qMetaTypeId<Geld>())
        return v.value<Geld>().text();
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

Geld Satzliste::alsGeld(const QVariant& v)
{
    if (v.userType() == qMetaTypeId<Geld>())
        return v.value<Geld>();
    return Geld::ausVariant(v);
}

bool Satzliste::alsFlag(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    // Text is read as a number too: "-1" counts as true, while "true" is no number, gives 0 and so
    // counts as false.
    return v.toLongLong() != 0;
}

QDate Satzliste::alsDatum(const QVariant& v)
{
    if (v.userType() == QMetaType::QDate)
        return v.toDate();
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The first ten characters hold the date of an ISO text: "2024-03-05 14:30" gives 5 March
    // 2024. Text that does not fit gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString Satzliste::text(const QString& feld) const { return alsText(value(feld)); }
Geld Satzliste::geld(const QString& feld) const { return alsGeld(value(feld)); }
bool Satzliste::flag(const QString& feld) const { return alsFlag(value(feld)); }
QDate Satzliste::datum(const QString& feld) const { return alsDatum(value(feld)); }
double Satzliste::zahl(const QString& feld) const
{
    const QVariant v = value(feld);
    return v.userType() == qMetaTypeId<Geld>() ? v.value<Geld>().alsDouble() : v.toDouble();
}

namespace {

// Numbers compare by value (money by its exact amount), everything else as text.
bool istZahl(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return v.userType() == qMetaTypeId<Geld>();
    }
}

double zahlWert(const QVariant& v)
{
    return v.userType() == qMetaTypeId<Geld>() ? v.value<Geld>().alsDouble() : v.toDouble();
}

// Gives a negative, zero or positive result for sortieren. Nulls come before all values and equal
// each other. The order of the tests matters: two amounts of money are compared exactly before the
// number branch would turn them into doubles, which happens only when money meets another number.
// Texts of digits are still texts, so "10" comes before "9".
int vergleiche(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.userType() == qMetaTypeId<Geld>() && b.userType() == qMetaTypeId<Geld>()) {
        const Geld x = a.value<Geld>(), y = b.value<Geld>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (istZahl(a) && istZahl(b)) {
        const double x = zahlWert(a), y = zahlWert(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // A plain date converts to its midnight, so it sorts before a later time on the same day.
    if (a.userType() == QMetaType::QDateTime || b.userType() == QMetaType::QDateTime ||
        a.userType() == QMetaType::QDate || b.userType() == QMetaType::QDate) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return Satzliste::alsText(a).compare(Satzliste::alsText(b), Qt::CaseInsensitive);
}

} // namespace

// An unknown field returns false and leaves rows and position alone. Rows with equal values keep
// their order, so sorting by a second field first and the main field afterwards gives a two-level
// order. Each row must hold a value for the column, as lesen ensures.
bool Satzliste::sortieren(const QString& feld)
{
    const int spalte = feldIndex(feld);
    if (spalte < 0)
        return false;
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [spalte](const QVariantList& a, const QVariantList& b) {
        return vergleiche(a.at(spalte), b.at(spalte)) < 0;
    });
    // The position is a row number, which after sorting would stand on some other record.
    moveFirst();
    return true;
}

// ---- AltDatenbank ----

namespace {

QString kannNichtLesen(const QString& pfad)
{
    return QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist keine lesbare Access-Datenbank.")
        .arg(QFileInfo(pfad).fileName());
}

// Jet stores a date as days since 30 December 1899; the fraction is the time of day,
// counted forward also for days before that date.
QVariant jetDatum(double tage)
{
    if (!std::isfinite(tage))
        return QVariant();
    // Truncating towards zero keeps the day apart from the time on both sides of the start date:
    // 2.5 gives 1 January 1900 12:00, and -1.25 gives day -1 and 0.25, so 29 December 1899 06:00.
    const double ganz = std::trunc(tage);
    qint64 sekunden = qRound64(std::fabs(tage - ganz) * 86400.0);
    QDate datum = QDate(1899, 12, 30).addDays(qint64(ganz));
    // Rounding can fill up the day: a fraction of 0.999999 is 86399.9 seconds and becomes 86400.
    // Without the carry QTime would wrap to 00:00 of the same day, almost a full day too early.
    if (sekunden >= 86400) {
        datum = datum.addDays(1);
        sekunden -= 86400;
    }
    // Midnight comes back as a QDate, not a QDateTime, so one column can hold both types;
    // vergleiche and alsDatum handle either.
    if (sekunden == 0)
        return datum;
    return QDateTime(datum, QTime(0, 0).addSecs(int(sekunden)));
}

} // namespace

// Owns the libmdb handle. The catalog entries belong to that handle and are valid only until it is
// closed. A copy of this struct would close the handle twice.
struct AltDatenbank::Jet {
    MdbHandle* mdb = nullptr;
    QHash<QString, MdbCatalogEntry*> eintraege; // lower-case name -> catalog entry
    ~Jet()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

// Defaulted here, below the definition of Jet, because destroying it needs the complete type.
AltDatenbank::~AltDatenbank() = default;

// On failure returns null and puts the reason into meldung, if given. On success either m_jet or
// m_sqlite is set, and the other methods choose their path by m_jet.
std::unique_ptr<AltDatenbank> AltDatenbank::oeffnen(const QString& pfad, QString* meldung)
{
    auto melde = [&](const QString& text) -> std::unique_ptr<AltDatenbank> {
        if (meldung)
            *meldung = text;
        return nullptr;
    };
    const QFileInfo info(pfad);
    if (!info.exists() || !info.isFile())
        return melde(QStringLiteral("Die Datei %1 ist nicht vorhanden.").arg(info.fileName()));

    std::unique_ptr<AltDatenbank> db(new AltDatenbank);
    db->m_pfad = pfad;
    if (Datenbank::istJetDatei(pfad)) {
        auto jet = std::make_unique<Jet>();
        // MDB_NOFLAGS opens the file read-only; libmdb takes no lock.
        jet->mdb = mdb_open(QFile::encodeName(pfad).constData(), MDB_NOFLAGS);
        if (!jet->mdb)
            return melde(kannNichtLesen(pfad));
        // Memo texts longer than the default buffer would be cut off.
        mdb_set_bind_size(jet->mdb, 65536);
        // Makes libmdb write booleans as digits; lesen relies on this when it tests for '1'.
        mdb_set_boolean_fmt_numbers(jet->mdb);
        if (!mdb_read_catalog(jet->mdb, MDB_TABLE))
            return melde(kannNichtLesen(pfad));
        for (unsigned int i = 0; i < jet->mdb->num_catalog; ++i) {
            auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(jet->mdb->catalog, i));
            if (eintrag->object_type != MDB_TABLE)
                continue;
            const QString name = QString::fromUtf8(eintrag->object_name);
            // The engine's own tables are not the user's data.
            if (name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) || mdb_is_system_table(eintrag))
                continue;
            db->m_tabellen << name;
            jet->eintraege.insert(name.toLower(), eintrag);
        }
        db->m_jet = std::move(jet);
        return db;
    }
    QString grund;
    db->m_sqlite = Datenbank::oeffnen(pfad, {}, &grund, nullptr, true);
    if (!db->m_sqlite)
        return melde(grund);
    db->m_tabellen = db->m_sqlite->tabellen();
    return db;
}

// Returns the spelling used in the file, or an empty string when no table matches.
QString AltDatenbank::tabellenName(const QString& name) const
{
    for (const QString& t : m_tabellen)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

// An unknown table and an unreadable one both give an empty list.
QStringList AltDatenbank::felder(const QString& tabelle) const
{
    const QString exakt = tabellenName(tabelle);
    if (exakt.isEmpty())
        return {};
    if (!m_jet)
        return m_sqlite->felder(exakt);
    MdbTableDef* t = mdb_read_table(m_jet->eintraege.value(exakt.toLower()));
    if (!t)
        return {};
    QStringList namen;
    if (mdb_read_columns(t))
        for (unsigned int i = 0; i < t->num_cols; ++i)
            namen << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
    // The names were copied into QStrings, so the definition and its columns can go.
    mdb_free_tabledef(t);
    return namen;
}

// Every row gets one value per field, null where nothing could be read. Without a sortierFeld the
// rows stay in the order the file delivers them.
std::unique_ptr<Satzliste> AltDatenbank::lesen(const QString& tabelle, const QString& sortierFeld,
                                               QString* meldung) const
{
    auto melde = [&](const QString& text) -> std::unique_ptr<Satzliste> {
        if (meldung)
            *meldung = text;
        return nullptr;
    };
    const QString exakt = tabellenName(tabelle);
    if (exakt.isEmpty())
        return melde(
            QStringLiteral("Die Tabelle %1 fehlt in der Datei %2.").arg(tabelle, QFileInfo(m_pfad).fileName()));

    QStringList felder;
    QList<QVariantList> zeilen;
    if (!m_jet) {
        // The name is the file's own (tabellenName), never the caller's text.
        QSqlQuery q(m_sqlite->verbindung());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select * from \"%1\"").arg(exakt)))
            return melde(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(exakt));
        // Taken before the first next(), so an empty table still yields its field names.
        const QSqlRecord satz = q.record();
        for (int i = 0; i < satz.count(); ++i)
            felder << satz.fieldName(i);
        while (q.next()) {
            QVariantList zeile;
            zeile.reserve(felder.size());
            for (int i = 0; i < felder.size(); ++i)
                zeile << q.value(i);
            zeilen << zeile;
        }
    } else {
        MdbHandle* mdb = m_jet->mdb;
        MdbTableDef* t = mdb_read_table(m_jet->eintraege.value(exakt.toLower()));
        if (!t || !mdb_read_columns(t)) {
            if (t)
                mdb_free_tabledef(t);
            return melde(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(exakt));
        }
        const int n = int(t->num_cols);
        std::vector<MdbColumn*> spalten(n);
        // libmdb keeps the addresses of these buffers and lengths once bound, so neither vector
        // may be resized until the last row is read.
        std::vector<std::vector<char>> puffer(n);
        std::vector<int> laengen(n, 0);
        for (int i = 0; i < n; ++i) {
            spalten[i] = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
            felder << QString::fromUtf8(spalten[i]->name);
            // Fixed-size values are read straight from the page; only texts and the
            // kinds libmdb alone can decode go through its text buffers.
            switch (spalten[i]->col_type) {
            case MDB_BOOL:
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_NUMERIC:
            case MDB_REPID:
                puffer[i].assign(mdb->bind_size + 1, 0);
                // libmdb counts columns from 1.
                mdb_bind_column(t, i + 1, puffer[i].data(), &laengen[i]);
                break;
            default: break;
            }
        }
        mdb_rewind_table(t);
        while (mdb_fetch_row(t)) {
            QVariantList zeile;
            zeile.reserve(n);
            for (int i = 0; i < n; ++i) {
                const MdbColumn* c = spalten[i];
                // Points into libmdb's page buffer, which the next fetch may overwrite; each value
                // is therefore copied into the row at once. A value shorter than its type needs
                // leaves v null.
                const unsigned char* roh = mdb->pg_buf + c->cur_value_start;
                const int len = c->cur_value_len;
                QVariant v;
                switch (c->col_type) {
                // A boolean is never null: whatever is not '1' becomes false.
                case MDB_BOOL: v = puffer[i][0] == '1'; break;
                case MDB_TEXT:
                case MDB_MEMO:
                    // Length 0 leaves v null, so an empty text cannot be told from a missing one.
                    if (laengen[i] > 0)
                        v = QString::fromUtf8(puffer[i].data(), laengen[i]);
                    break;
                case MDB_NUMERIC:
                    if (laengen[i] > 0)
                        v = QString::fromLatin1(puffer[i].data(), laengen[i]).toDouble();
                    break;
                case MDB_REPID:
                    if (laengen[i] > 0)
                        v = QString::fromLatin1(puffer[i].data(), laengen[i]);
                    break;
                case MDB_BYTE:
                    if (len >= 1)
                        v = qlonglong(roh[0]);
                    break;
                case MDB_INT:
                    if (len >= 2)
                        v = qlonglong(qFromLittleEndian<qint16>(roh));
                    break;
                case MDB_LONGINT:
                    if (len >= 4)
                        v = qlonglong(qFromLittleEndian<qint32>(roh));
                    break;
                case MDB_MONEY:
                    // Ten-thousandths in 64 bits, as Geld holds them: taken over exactly.
                    if (len >= 8)
                        v = QVariant::fromValue(Geld::ausRoh(qFromLittleEndian<qint64>(roh)));
                    break;
                case MDB_FLOAT:
                    if (len >= 4) {
                        float f;
                        const quint32 bits = qFromLittleEndian<quint32>(roh);
                        // The integer puts the bytes in the machine's order, and memcpy then takes
                        // over the bit pattern without converting the number.
                        std::memcpy(&f, &bits, sizeof f);
                        v = double(f);
                    }
                    break;
                case MDB_DOUBLE:
                case MDB_DATETIME:
                    if (len >= 8) {
                        double d;
                        const quint64 bits = qFromLittleEndian<quint64>(roh);
                        std::memcpy(&d, &bits, sizeof d);
                        v = c->col_type == MDB_DATETIME ? jetDatum(d) : QVariant(d);
                    }
                    break;
                default: break; // OLE objects and binary data are not read
                }
                // Columns that are not read also add their null, otherwise later values would slip
                // under the wrong field names.
                zeile << v;
            }
            zeilen << zeile;
        }
        mdb_free_tabledef(t);
    }
    auto liste = std::make_unique<Satzliste>(felder, std::move(zeilen));
    // The sort field is checked only after reading; if it is missing, the rows are dropped and the
    // caller gets null.
    if (!sortierFeld.isEmpty() && !liste->sortieren(sortierFeld))
        return melde(QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(exakt, sortierFeld));
    return liste;
}
