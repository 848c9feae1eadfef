#include "datenbank/datenbank.h"

#include "datenbank/datenbankdatei.h"
#include "datenbank/fehlertextdatenbank.h"
#include "grundwerte/fehlertext.h"
#include "dateien/ganzedatei.h"
#include "grundwerte/textmuster.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QUrl>
#include <QVarLengthArray>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace {
QAtomicInt g_naechsteVerbindung;

// SQLITE_BUSY and SQLITE_LOCKED with their extended codes: another connection holds a lock.
bool istBelegt(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

QString fehlertext(Datenbank::Fehler f, const QString& pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    switch (f) {
    case Datenbank::Fehler::Keiner: return QString();
    case Datenbank::Fehler::Fehlt: return QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(pfad);
    case Datenbank::Fehler::KeineDatenbank:
        return QStringLiteral("Die Datei \"%1\" ist keine Datenbank dieses Programms und kann nicht geöffnet werden.")
            .arg(name);
    case Datenbank::Fehler::JetFormat:
        return QStringLiteral("Die Datei \"%1\" stammt aus einer älteren Programmversion (Access-Format) und kann so "
                              "nicht geöffnet werden. Übernehmen Sie die Daten bitte mit dem Import.")
            .arg(name);
    case Datenbank::Fehler::Beschaedigt:
        return QStringLiteral("Die Datei \"%1\" ist beschädigt und kann nicht geöffnet werden. Die Datei wurde nicht "
                              "verändert; nehmen Sie bitte eine Sicherungskopie.")
            .arg(name);
    case Datenbank::Fehler::TabellenFehlen:
        return QStringLiteral("Die Datei \"%1\" enthält nicht die erwarteten Tabellen und kann nicht geöffnet werden.")
            .arg(name);
    case Datenbank::Fehler::Belegt:
        return QStringLiteral("Die Datei \"%1\" wird gerade von einem anderen Programm benutzt. Sie kann geöffnet "
                              "werden, sobald dieses Programm fertig ist. Die Datei wurde nicht verändert.")
            .arg(name);
    case Datenbank::Fehler::NichtZuOeffnen:
        return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(name);
    }
    return QString();
}

// A process killed while it committed leaves a "hot" journal beside the file: the file may
// hold half of a transaction, and only a connection that may write puts the old pages
// back. A read-only connection refuses such a file (SQLITE_READONLY_ROLLBACK), so an
// intact book would be called damaged. Taking a read lock once rolls the journal back
// where the file may be written; it writes nothing else. A journal that is not hot
// (another program is writing right now) is left alone by SQLite. Anything that fails
// here is left to the read-only open to report.
void heissesJournalZurueckrollen(const QString& pfad)
{
    const QFileInfo journal(pfad + QStringLiteral("-journal"));
    if (journal.isFile() && journal.size() > 0)
        const Datenbank::Lesesperre sperre(pfad);
}

// Why SQLite's side files of the book cannot have their places: a symbolic link there
// (one that points nowhere too), which SQLite would refuse or write through, a folder, or
// anything else that is no regular file (a FIFO, whose open waits until someone opens its
// other end, would stop the program); empty when each place is free or holds a plain file.
// SQLite's own answer would call a sound book damaged, or let every later write fail
// without saying why. The places are looked at without opening them.
QString begleitStelleBelegt(const QString& pfad)
{
    for (const char* endung : {"-journal", "-wal", "-shm"}) {
        const QString stelle = pfad + QLatin1String(endung);
        QString grund;
        if (!GanzeDatei::stelleVerweigert(stelle, &grund))
            continue;
        const QFileInfo info(stelle);
        if (info.isDir() && !info.isSymLink())
            return QStringLiteral("An der Stelle von \u201E%1\u201C, das die Datenbank für ihre Änderungen braucht, "
                                  "steht ein Ordner.")
                .arg(info.fileName());
        return grund;
    }
    return QString();
}

QString textVon(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}

// enthaelt(text, muster): 1 when text holds muster as it stands, case ignored also for
// umlauts (SQL's LIKE folds ASCII only and treats % and _ as patterns). NULL counts as "".
void enthaelt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* muster = static_cast<QString*>(sqlite3_get_auxdata(ctx, 1));
    if (!muster) {
        sqlite3_set_auxdata(ctx, 1, new QString(textVon(argv[1])), [](void* p) { delete static_cast<QString*>(p); });
        muster = static_cast<QString*>(sqlite3_get_auxdata(ctx, 1));
        if (!muster) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    sqlite3_result_int(ctx, textVon(argv[0]).contains(*muster, Qt::CaseInsensitive) ? 1 : 0);
}

// beginntmit(text, muster): 1 when text begins with muster as it stands, case ignored also
// for umlauts; a text without a value (NULL) never matches, not even an empty muster.
void beginntMit(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, textVon(argv[0]).startsWith(textVon(argv[1]), Qt::CaseInsensitive) ? 1 : 0);
}

// wiemuster(text, muster): Textmuster::passt; a text without a value (NULL) never matches.
void wieMuster(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, Textmuster::passt(textVon(argv[0]), textVon(argv[1])) ? 1 : 0);
}

// The German order of names (DIN 5007, variant 1): case does not count, a letter with an
// accent or umlaut stands with its base letter, "ß" as "ss". Names equal in that sense keep
// a fixed order by their exact text.
QChar grundZeichen(QChar c)
{
    // Latin letters with their marks are looked up once; other scripts only fold case.
    static const std::array<char16_t, 0x250> tabelle = [] {
        std::array<char16_t, 0x250> t{};
        for (char16_t i = 0; i < t.size(); ++i) {
            QChar z = QChar(i).toCaseFolded();
            if (z.decompositionTag() == QChar::Canonical)
                z = z.decomposition().at(0).toCaseFolded();
            t[i] = z.unicode();
        }
        return t;
    }();
    return c.unicode() < tabelle.size() ? QChar(tabelle[c.unicode()]) : c.toCaseFolded();
}

void falten(const void* daten, int laenge, QVarLengthArray<char16_t, 64>* ziel)
{
    const QString text = QString::fromUtf8(static_cast<const char*>(daten), laenge);
    for (const QChar c : text) {
        if (c == QChar(0x00DF) || c == QChar(0x1E9E)) {
            ziel->append(u's');
            ziel->append(u's');
        } else {
            ziel->append(grundZeichen(c).unicode());
        }
    }
}

int deutschVergleichen(void*, int laengeA, const void* a, int laengeB, const void* b)
{
    QVarLengthArray<char16_t, 64> fa;
    QVarLengthArray<char16_t, 64> fb;
    falten(a, laengeA, &fa);
    falten(b, laengeB, &fb);
    const int r = QStringView(fa.constData(), fa.size()).compare(QStringView(fb.constData(), fb.size()));
    if (r != 0)
        return r;
    const int n = qMin(laengeA, laengeB);
    const int roh = n > 0 ? std::memcmp(a, b, size_t(n)) : 0;
    return roh != 0 ? roh : laengeA - laengeB;
}

sqlite3* handleVon(const QSqlDatabase& c)
{
    const QVariant h = c.driver() ? c.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

void funktionenAnmelden(const QSqlDatabase& c)
{
    sqlite3* db = handleVon(c);
    if (!db)
        return;
    // A failure names its detail (a read-only folder, a unique key), for the German reason.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_function_v2(db, "enthaelt", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, enthaelt, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "beginntmit", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, beginntMit, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "wiemuster", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, wieMuster, nullptr,
                               nullptr, nullptr);
    sqlite3_create_collation_v2(db, "DEUTSCH", SQLITE_UTF8, nullptr, deutschVergleichen, nullptr);
}
} // namespace

bool Datenbank::istSqliteDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString Datenbank::bezeichner(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

Datenbank::Lesesperre::Lesesperre(const QString& pfad)
{
    Datenbankdatei::einrichten();
    const QFileInfo info(pfad);
    const QString name = info.fileName();
    if (!info.isFile()) {
        m_grund = fehlertext(Fehler::Fehlt, pfad);
        return;
    }
    // SQLite opens the journal beside the file: a FIFO there would stop it, a link lead it
    // elsewhere.
    m_grund = begleitStelleBelegt(pfad);
    if (!m_grund.isEmpty()) {
        m_stelleBelegt = true;
        return;
    }
    // Only a connection that may write can put a killed writer's pages back.
    const bool schreibbar = info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    int rc = sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &m_db,
                             schreibbar ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 1000);
        rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // The first read takes the shared lock and looks for a hot journal.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(m_db);
        sqlite3_finalize(st);
    }
    if (rc == SQLITE_OK)
        return;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        m_belegt = true;
        m_grund = QStringLiteral("Die Datenbank \"%1\" wird gerade von einem anderen Programm geändert. Versuchen "
                                 "Sie es bitte gleich noch einmal.")
                      .arg(name);
        break;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        m_grund = QStringLiteral("Die Datenbank \"%1\" wurde mitten in einer Änderung verlassen (Absturz). Die "
                                 "Änderung kann nicht zurückgenommen werden, weil die Datei oder ihr Ordner "
                                 "schreibgeschützt ist.")
                      .arg(name);
        break;
    default: m_grund = fehlertext(Fehler::Beschaedigt, pfad); break;
    }
}

Datenbank::Lesesperre::~Lesesperre()
{
    if (!m_db)
        return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

bool Datenbank::istJetDatei(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = f.read(32);
    return kopf.size() >= 19 && kopf.at(0) == 0 && kopf.at(1) == 1 &&
           (kopf.mid(4, 15) == "Standard Jet DB" || kopf.mid(4, 15) == "Standard ACE DB");
}

std::shared_ptr<Datenbank> Datenbank::oeffnen(const QString& absoluterPfad, const QStringList& pflichtTabellen,
                                              QString* meldung, Fehler* fehler, bool nurLesen,
                                              const QStringList& pruefTabellen)
{
    Datenbankdatei::einrichten();
    auto melde = [&](Fehler f, const QString& zusatz = QString()) -> std::shared_ptr<Datenbank> {
        if (fehler)
            *fehler = f;
        if (meldung)
            *meldung = fehlertext(f, absoluterPfad) + (zusatz.isEmpty() ? QString() : QStringLiteral("\n") + zusatz);
        return nullptr;
    };
    if (fehler)
        *fehler = Fehler::Keiner;
    const QFileInfo info(absoluterPfad);
    if (!info.isAbsolute() || !info.isFile())
        return melde(Fehler::Fehlt);
    if (istJetDatei(absoluterPfad))
        return melde(Fehler::JetFormat);
    {
        QFile f(absoluterPfad);
        if (!f.open(QIODevice::ReadOnly))
            return melde(Fehler::NichtZuOeffnen, Fehlertext::datei(f));
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return melde(Fehler::KeineDatenbank);
    }

    if (const QString belegt = begleitStelleBelegt(info.absoluteFilePath()); !belegt.isEmpty())
        return melde(Fehler::NichtZuOeffnen, belegt + QStringLiteral(" Die Datei selbst wurde nicht verändert."));
    if (nurLesen)
        heissesJournalZurueckrollen(info.absoluteFilePath());

    std::shared_ptr<Datenbank> db(new Datenbank);
    db->m_pfad = info.absoluteFilePath();
    db->m_verbindungsName = QStringLiteral("datenbank-%1").arg(g_naechsteVerbindung.fetchAndAddRelaxed(1));
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->m_verbindungsName);
        // mode=rw (or ro) keeps SQLite from ever creating a file that has gone missing.
        c.setDatabaseName(QUrl::fromLocalFile(db->m_pfad).toString(QUrl::FullyEncoded) +
                          (nurLesen ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        // A lock held by another program is waited for briefly; then the file counts as in use.
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
        if (!c.open())
            return melde(Fehler::NichtZuOeffnen, Fehlertext::datenbank(c.lastError()));
        QSqlQuery q(c);
        if (pruefTabellen.isEmpty()) {
            if (!q.exec(QStringLiteral("PRAGMA quick_check")))
                return melde(istBelegt(q.lastError()) ? Fehler::Belegt : Fehler::Beschaedigt);
            if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
                return melde(Fehler::Beschaedigt);
            q.finish();
        }
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE "
                                   "'sqlite!_%' ESCAPE '!'")))
            return melde(istBelegt(q.lastError()) ? Fehler::Belegt : Fehler::Beschaedigt);
        while (q.next())
            db->m_tabellen << q.value(0).toString();
        q.finish();
        // Pages stay in the connection's cache between queries, up to 16 MiB: a window
        // that reads a large table again (an account of many years) does not read the
        // file again. The cache is dropped by SQLite when another connection writes.
        q.exec(QStringLiteral("PRAGMA cache_size=-16384"));
        q.finish();
        funktionenAnmelden(c);
        if (!nurLesen) {
            q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
            q.finish();
        }
    }
    for (const QString& t : pflichtTabellen)
        if (db->tabellenName(t).isEmpty())
            return melde(Fehler::TabellenFehlen);
    for (const QString& t : pruefTabellen) {
        QSqlQuery q(db->verbindung());
        // The name comes from the file's own schema, checked just above.
        if (!q.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(bezeichner(db->tabellenName(t)))))
            return melde(istBelegt(q.lastError()) ? Fehler::Belegt : Fehler::Beschaedigt);
        if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
            return melde(Fehler::Beschaedigt);
    }
    if (!nurLesen) {
        // A book is one file with a rollback journal; a file that arrives in write-ahead-log
        // mode is converted (SQLite folds the log into the file and removes -wal and -shm).
        QSqlQuery q(db->verbindung());
        if (!q.exec(QStringLiteral("PRAGMA journal_mode")) || !q.next())
            return melde(istBelegt(q.lastError()) ? Fehler::Belegt : Fehler::NichtZuOeffnen,
                         db->fehlerGrund(q.lastError()));
        if (q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
            q.finish();
            if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !q.next() ||
                q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                return melde(istBelegt(q.lastError()) || q.isActive() ? Fehler::Belegt : Fehler::NichtZuOeffnen,
                             db->fehlerGrund(q.lastError()));
        }
    }
    return db;
}

Datenbank::~Datenbank()
{
    if (m_verbindungsName.isEmpty())
        return;
    {
        QSqlDatabase c = QSqlDatabase::database(m_verbindungsName, false);
        if (c.isOpen())
            c.close();
    }
    QSqlDatabase::removeDatabase(m_verbindungsName);
}

QSqlDatabase Datenbank::verbindung() const { return QSqlDatabase::database(m_verbindungsName, false); }

QString Datenbank::dateiName() const { return QFileInfo(m_pfad).fileName(); }

QString Datenbank::tabellenName(const QString& name) const
{
    for (const QString& t : m_tabellen)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

QStringList Datenbank::felder(const QString& tabelle) const
{
    const QString t = tabellenName(tabelle);
    if (t.isEmpty())
        return {};
    auto it = m_felder.constFind(t);
    if (it != m_felder.constEnd())
        return it.value();
    QStringList namen;
    QSqlQuery q(verbindung());
    // The name comes from sqlite_master, so quoting it is enough here.
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(bezeichner(t))))
        while (q.next())
            namen << q.value(1).toString();
    m_felder.insert(t, namen);
    return namen;
}

QVariant Datenbank::alsSpeicherwert(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return wert;
    if (wert.typeId() == qMetaTypeId<Geld>())
        return wert.value<Geld>().alsDouble();
    switch (wert.typeId()) {
    case QMetaType::Bool: return wert.toBool() ? 1 : 0;
    case QMetaType::QDate: return wert.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return wert.toDateTime().date().toString(Qt::ISODate);
    default: return wert;
    }
}

bool Datenbank::ausfuehren(const QString& sql, const QVariantList& werte, int* betroffen)
{
    QSqlQuery q(verbindung());
    if (!q.prepare(sql)) {
        m_fehler = fehlerGrund(q.lastError());
        return false;
    }
    for (const QVariant& w : werte)
        q.addBindValue(alsSpeicherwert(w));
    if (!q.exec()) {
        m_fehler = fehlerGrund(q.lastError());
        return false;
    }
    if (betroffen)
        *betroffen = q.numRowsAffected();
    m_fehler.clear();
    return true;
}

namespace {
// The reason of a failure on the connection: what its file layer kept of this failure (and
// clears with it), else SQLite's own number of an I/O error at its failure; a number
// SQLite keeps from an earlier error is no reason of one it does not take a number for.
QString mitSystemgrund(sqlite3* verbindung, int code)
{
    const Datenbankdatei::Grund grund = Datenbankdatei::nehmen(verbindung);
    const int grob = code & 0xff;
    int nummer = grund.nummer;
    if (!nummer && (grob == SQLITE_IOERR || grob == SQLITE_CANTOPEN))
        nummer = sqlite3_system_errno(verbindung);
    return Fehlertext::sqlite(code, nummer, grund.protokoll);
}
} // namespace

QString Datenbank::fehlerGrund(const QSqlError& fehler) const
{
    bool ok = false;
    const int code = fehler.nativeErrorCode().toInt(&ok);
    sqlite3* h = sqliteVerbindung();
    if (!ok || !h || code == SQLITE_OK || code == SQLITE_CONSTRAINT_TRIGGER)
        return Fehlertext::datenbank(fehler);
    // A side file's place taken since the book was opened makes every write fail.
    if ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_CORRUPT)
        if (const QString belegt = begleitStelleBelegt(m_pfad); !belegt.isEmpty())
            return belegt;
    return mitSystemgrund(h, code);
}

QString Datenbank::fehlerGrund(sqlite3* verbindung)
{
    if (!verbindung)
        return QStringLiteral("Die Datenbank ist nicht geöffnet.");
    return mitSystemgrund(verbindung, sqlite3_extended_errcode(verbindung));
}

Datenbank::Transaktion::Transaktion(Datenbank& db, Sperre sperre) : m_db(db)
{
    m_aussen = m_db.m_tiefe++ == 0;
    if (m_aussen) {
        m_db.m_abbruch = false;
        if (sperre == Sperre::Sofort) {
            // Qt's driver begins every transaction deferred; the rollback and the commit
            // below end this one as they end that.
            QSqlQuery q(m_db.verbindung());
            m_aktiv = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            if (!m_aktiv)
                m_db.m_fehler = m_db.fehlerGrund(q.lastError());
        } else {
            m_aktiv = m_db.verbindung().transaction();
            if (!m_aktiv)
                m_db.m_fehler = m_db.fehlerGrund(m_db.verbindung().lastError());
        }
    } else {
        m_aktiv = true;
    }
}

Datenbank::Transaktion::~Transaktion()
{
    if (m_aktiv) {
        if (m_aussen)
            m_db.verbindung().rollback();
        else
            m_db.m_abbruch = true;
    }
    --m_db.m_tiefe;
}

bool Datenbank::Transaktion::commit()
{
    if (!m_aktiv)
        return false;
    m_aktiv = false;
    if (!m_aussen)
        return true;
    if (m_db.m_abbruch) {
        m_db.verbindung().rollback();
        m_db.m_fehler = QStringLiteral("Eine Änderung ist fehlgeschlagen; nichts wurde gespeichert.");
        return false;
    }
    // The statement itself, not QSqlDatabase::commit(): Qt's commit drops SQLite's code,
    // which the German reason needs.
    {
        QSqlQuery q(m_db.verbindung());
        if (q.exec(QStringLiteral("COMMIT")))
            return true;
        m_db.m_fehler = m_db.fehlerGrund(q.lastError());
    }
    m_db.verbindung().rollback();
    return false;
}

bool Datenbank::wertBinden(sqlite3_stmt* st, int nr, const QVariant& wert)
{
    const QVariant w = alsSpeicherwert(wert);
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
        return sqlite3_bind_blob(st, nr, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QString t = w.toString();
        return sqlite3_bind_text16(st, nr, t.utf16(), int(t.size()) * 2, SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

sqlite3* Datenbank::sqliteVerbindung() const { return handleVon(verbindung()); }

qint64 Datenbank::datenstand() const
{
    Leser l(*this, QStringLiteral("PRAGMA data_version"));
    return l.naechste() ? l.ganzzahl(0) : -1;
}

Datenbank::Leser::Leser(const Datenbank& db, const QString& sql, const QVariantList& werte)
{
    sqlite3* h = db.sqliteVerbindung();
    if (!h) {
        m_fehler = QStringLiteral("Die Datenbank ist nicht geöffnet.");
        return;
    }
    if (sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &m_st, nullptr) != SQLITE_OK || !m_st) {
        m_fehler = fehlerGrund(h);
        return;
    }
    for (int i = 0; i < werte.size(); ++i)
        if (!wertBinden(m_st, i + 1, werte.at(i))) {
            m_fehler = fehlerGrund(h);
            return;
        }
}

Datenbank::Leser::~Leser() { sqlite3_finalize(m_st); }

bool Datenbank::Leser::naechste()
{
    if (!m_st || !m_fehler.isEmpty())
        return false;
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_fehler = fehlerGrund(sqlite3_db_handle(m_st));
    return false;
}

bool Datenbank::Leser::istNull(int spalte) const { return sqlite3_column_type(m_st, spalte) == SQLITE_NULL; }
qint64 Datenbank::Leser::ganzzahl(int spalte) const { return sqlite3_column_int64(m_st, spalte); }

double Datenbank::Leser::zahl(int spalte, bool* ok) const
{
    switch (sqlite3_column_type(m_st, spalte)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (ok)
            *ok = true;
        return sqlite3_column_double(m_st, spalte);
    case SQLITE_TEXT: return text(spalte).toDouble(ok); // as QVariant::toDouble reads a text
    default:
        if (ok)
            *ok = false;
        return 0;
    }
}

QString Datenbank::Leser::text(int spalte) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, spalte));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_st, spalte)) : QString(QLatin1String(""));
}

QVariant Datenbank::Leser::wert(int spalte) const { return wertAus(sqlite3_column_value(m_st, spalte)); }

QVariant Datenbank::wertAus(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void* b = sqlite3_value_blob(v);
        return QVariant(QByteArray(static_cast<const char*>(b), sqlite3_value_bytes(v)));
    }
    default: {
        // The files are stored in UTF-8: Qt's decoder is faster than SQLite's conversion to
        // UTF-16, which allocates a buffer for every value.
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(t, sqlite3_value_bytes(v)));
    }
    }
}
