#include "datenbank/altdatenbank.h"

#include "grundwerte/datum.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include <mdbtools.h>

// ---- Satzliste ----

Satzliste::Satzliste(const QStringList& felder, QList<QVariantList> zeilen)
    : m_felder(felder), m_zeilen(std::move(zeilen))
{
    for (int i = 0; i < m_felder.size(); ++i)
        m_index.insert(m_felder.at(i).toLower(), i);
    moveFirst();
}

int Satzliste::feldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

bool Satzliste::setAbsolutePosition(int pos)
{
    if (pos < 0 || pos >= m_zeilen.size())
        return false;
    m_pos = pos;
    return true;
}

void Satzliste::moveNext()
{
    if (m_pos < m_zeilen.size())
        ++m_pos;
}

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
    return v.toLongLong() != 0;
}

QDate Satzliste::alsDatum(const QVariant& v) { return Datum::gespeichert(v); }

QVariant Satzliste::alsSpeicherwert(const QVariant& v, bool jaNein)
{
    if (v.isNull())
        return v;
    return jaNein ? QVariant(alsFlag(v) ? 1 : 0) : Datenbank::alsSpeicherwert(v);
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
    if (a.userType() == QMetaType::QDateTime || b.userType() == QMetaType::QDateTime ||
        a.userType() == QMetaType::QDate || b.userType() == QMetaType::QDate) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return Satzliste::alsText(a).compare(Satzliste::alsText(b), Qt::CaseInsensitive);
}

} // namespace

bool Satzliste::sortieren(const QString& feld)
{
    const int spalte = feldIndex(feld);
    if (spalte < 0)
        return false;
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [spalte](const QVariantList& a, const QVariantList& b) {
        return vergleiche(a.at(spalte), b.at(spalte)) < 0;
    });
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
    const double ganz = std::trunc(tage);
    qint64 sekunden = qRound64(std::fabs(tage - ganz) * 86400.0);
    QDate datum = QDate(1899, 12, 30).addDays(qint64(ganz));
    if (sekunden >= 86400) {
        datum = datum.addDays(1);
        sekunden -= 86400;
    }
    if (sekunden == 0)
        return datum;
    return QDateTime(datum, QTime(0, 0).addSecs(int(sekunden)));
}

// ---- the child process that reads a Jet file ----
// It writes, through a QDataStream: for each user table SatzTabelle, its name and
// fields, then SatzZeile and the values of each row, each value as a mark and its
// content; SatzEnde closes the stream.
constexpr char kLeserVariable[] = "HAUSHALT_JET_LESEN";
enum Satzmarke : quint8 { SatzEnde = 0, SatzTabelle = 1, SatzZeile = 2 };
enum Wertmarke : quint8 { Leer = 0, Wahrheit, Ganzzahl, Kommazahl, Text, Datum, Zeitpunkt, Betrag };

void wertSchreiben(QDataStream& aus, const QVariant& v)
{
    if (v.isNull()) {
        aus << quint8(Leer);
    } else if (v.userType() == qMetaTypeId<Geld>()) {
        aus << quint8(Betrag) << qint64(v.value<Geld>().roh());
    } else {
        switch (v.userType()) {
        case QMetaType::Bool: aus << quint8(Wahrheit) << v.toBool(); break;
        case QMetaType::LongLong: aus << quint8(Ganzzahl) << v.toLongLong(); break;
        case QMetaType::Double: aus << quint8(Kommazahl) << v.toDouble(); break;
        case QMetaType::QDate: aus << quint8(Datum) << v.toDate(); break;
        case QMetaType::QDateTime: aus << quint8(Zeitpunkt) << v.toDateTime(); break;
        default: aus << quint8(Text) << v.toString(); break;
        }
    }
}

bool wertLesen(QDataStream& ein, QVariant* v)
{
    quint8 marke = 0;
    ein >> marke;
    switch (marke) {
    case Leer: *v = QVariant(); break;
    case Wahrheit: {
        bool b = false;
        ein >> b;
        *v = b;
        break;
    }
    case Ganzzahl: {
        qint64 n = 0;
        ein >> n;
        *v = qlonglong(n);
        break;
    }
    case Kommazahl: {
        double d = 0;
        ein >> d;
        *v = d;
        break;
    }
    case Text: {
        QString t;
        ein >> t;
        *v = t;
        break;
    }
    case Datum: {
        QDate d;
        ein >> d;
        *v = d;
        break;
    }
    case Zeitpunkt: {
        QDateTime d;
        ein >> d;
        *v = d;
        break;
    }
    case Betrag: {
        qint64 roh = 0;
        ein >> roh;
        *v = QVariant::fromValue(Geld::ausRoh(roh));
        break;
    }
    default: return false;
    }
    return ein.status() == QDataStream::Ok;
}

// Reads one table of the open file and writes it.
void tabelleSchreiben(MdbHandle* mdb, MdbCatalogEntry* eintrag, QDataStream& aus)
{
    MdbTableDef* t = mdb_read_table(eintrag);
    if (!t)
        return;
    if (!mdb_read_columns(t)) {
        mdb_free_tabledef(t);
        return;
    }
    const int n = int(t->num_cols);
    QStringList felder;
    std::vector<MdbColumn*> spalten(n);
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
            mdb_bind_column(t, i + 1, puffer[i].data(), &laengen[i]);
            break;
        default: break;
        }
    }
    aus << quint8(SatzTabelle) << QString::fromUtf8(eintrag->object_name) << felder;
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        aus << quint8(SatzZeile);
        for (int i = 0; i < n; ++i) {
            const MdbColumn* c = spalten[i];
            const unsigned char* roh = mdb->pg_buf + c->cur_value_start;
            const int len = c->cur_value_len;
            QVariant v;
            switch (c->col_type) {
            case MDB_BOOL: v = puffer[i][0] == '1'; break;
            case MDB_TEXT:
            case MDB_MEMO:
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
            wertSchreiben(aus, v);
        }
    }
    mdb_free_tabledef(t);
}

// The child's whole work: every user table of the file to standard output.
int jetDateiAusgeben(const char* pfad)
{
    QFile ausgabe;
    if (!ausgabe.open(1, QIODevice::WriteOnly))
        return 2;
    QDataStream aus(&ausgabe);
    // MDB_NOFLAGS opens the file read-only; libmdb takes no lock.
    MdbHandle* mdb = mdb_open(pfad, MDB_NOFLAGS);
    if (!mdb)
        return 3;
    // Memo texts longer than the default buffer would be cut off.
    mdb_set_bind_size(mdb, 65536);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return 3;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (eintrag->object_type != MDB_TABLE)
            continue;
        const QString name = QString::fromUtf8(eintrag->object_name);
        // The engine's own tables are not the user's data.
        if (name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) || mdb_is_system_table(eintrag))
            continue;
        tabelleSchreiben(mdb, eintrag, aus);
    }
    aus << quint8(SatzEnde);
    mdb_close(mdb);
    return ausgabe.flush() && aus.status() == QDataStream::Ok ? 0 : 2;
}

// A process started to read a Jet file does only that, before anything of the program
// runs, and ends without the program's clean-up.
const struct LeserStart {
    LeserStart()
    {
        const char* pfad = std::getenv(kLeserVariable);
        if (pfad && *pfad) {
            const int ergebnis = jetDateiAusgeben(pfad);
            std::fflush(nullptr);
            std::_Exit(ergebnis);
        }
    }
} leserStart;

int g_grenzeSekunden = 0;
qint64 g_grenzeBytes = 0;

// The memory of its own that a process holds (not the program's mapped files).
qint64 eigenerSpeicher(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("RssAnon:"))
            return zeile.mid(8).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// A Jet file is a whole number of pages: 2048 bytes in Jet 3 (version byte 0 at 0x14),
// 4096 from Jet 4 on. Anything else was cut off or damaged.
bool seitenGanz(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = f.read(0x15);
    if (kopf.size() < 0x15)
        return false;
    const qint64 seite = kopf.at(0x14) == 0 ? 2048 : 4096;
    return f.size() >= 2 * seite && f.size() % seite == 0;
}

} // namespace

struct AltDatenbank::Jet {
    struct Tabelle {
        QString name;
        QStringList felder;
        QList<QVariantList> zeilen;
    };
    QHash<QString, Tabelle> tabellen; // lower-case name -> table

    // Reads the file through the child process; false with a German message.
    bool lesen(const QString& pfad, QStringList* namen, QString* meldung);
};

void AltDatenbank::setzeGrenzen(int sekunden, qint64 bytes)
{
    g_grenzeSekunden = sekunden;
    g_grenzeBytes = bytes;
}

bool AltDatenbank::Jet::lesen(const QString& pfad, QStringList* namen, QString* meldung)
{
    const QString name = QFileInfo(pfad).fileName();
    if (!seitenGanz(pfad)) {
        *meldung = QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist unvollständig oder beschädigt "
                                  "(ihre Länge passt nicht zu ihren Seiten).")
                       .arg(name);
        return false;
    }
    // A book of many years is read in a second or two; the bounds leave it far more.
    const qint64 groesse = QFileInfo(pfad).size();
    const qint64 zeitMs = g_grenzeSekunden > 0 ? g_grenzeSekunden * 1000LL : 30000 + groesse / 500;
    const qint64 speicher = g_grenzeBytes > 0 ? g_grenzeBytes : (qint64(512) << 20) + 32 * groesse;

    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QLatin1String(kLeserVariable), QFileInfo(pfad).absoluteFilePath());
    kind.setProcessEnvironment(umgebung);
    kind.setStandardErrorFile(QProcess::nullDevice());
    kind.setStandardInputFile(QProcess::nullDevice());
    kind.start(QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                            : QStringLiteral("/proc/self/exe"),
               {}, QIODevice::ReadOnly);
    if (!kind.waitForStarted(10000)) {
        *meldung = kannNichtLesen(pfad);
        return false;
    }
    QElapsedTimer uhr;
    uhr.start();
    bool abgebrochen = false;
    while (kind.state() != QProcess::NotRunning) {
        kind.waitForFinished(20);
        if (kind.state() == QProcess::NotRunning)
            break;
        if (uhr.elapsed() > zeitMs || eigenerSpeicher(kind.processId()) > speicher ||
            kind.bytesAvailable() > speicher) {
            kind.kill();
            kind.waitForFinished(-1);
            abgebrochen = true;
        }
    }
    if (abgebrochen) {
        *meldung = QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist beschädigt oder unvollständig. "
                                  "Das Lesen wurde abgebrochen, weil es kein Ende fand.")
                       .arg(name);
        return false;
    }
    if (kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0) {
        *meldung = kannNichtLesen(pfad);
        return false;
    }
    const QByteArray daten = kind.readAllStandardOutput();
    QDataStream ein(daten);
    for (;;) {
        quint8 marke = SatzEnde;
        ein >> marke;
        if (ein.status() != QDataStream::Ok)
            break;
        if (marke == SatzEnde)
            return true;
        if (marke == SatzTabelle) {
            Tabelle t;
            ein >> t.name >> t.felder;
            if (ein.status() != QDataStream::Ok)
                break;
            *namen << t.name;
            tabellen.insert(t.name.toLower(), t);
            continue;
        }
        if (marke != SatzZeile || namen->isEmpty())
            break;
        Tabelle& t = tabellen[namen->constLast().toLower()];
        QVariantList zeile;
        zeile.reserve(t.felder.size());
        QVariant v;
        for (int i = 0; i < t.felder.size(); ++i) {
            if (!wertLesen(ein, &v))
                break;
            zeile << v;
        }
        if (zeile.size() != t.felder.size())
            break;
        t.zeilen << zeile;
    }
    *meldung = kannNichtLesen(pfad);
    return false;
}

AltDatenbank::~AltDatenbank() = default;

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
        QString grund;
        if (!jet->lesen(pfad, &db->m_tabellen, &grund))
            return melde(grund);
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

QString AltDatenbank::tabellenName(const QString& name) const
{
    for (const QString& t : m_tabellen)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

QStringList AltDatenbank::felder(const QString& tabelle) const
{
    const QString exakt = tabellenName(tabelle);
    if (exakt.isEmpty())
        return {};
    if (!m_jet)
        return m_sqlite->felder(exakt);
    return m_jet->tabellen.value(exakt.toLower()).felder;
}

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
        // The name is the file's own (tabellenName), never the caller's text; a foreign
        // file may put a quote into it.
        QSqlQuery q(m_sqlite->verbindung());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select * from %1").arg(Datenbank::bezeichner(exakt))))
            return melde(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(exakt));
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
        const Jet::Tabelle t = m_jet->tabellen.value(exakt.toLower());
        felder = t.felder;
        zeilen = t.zeilen;
    }
    auto liste = std::make_unique<Satzliste>(felder, std::move(zeilen));
    if (!sortierFeld.isEmpty() && !liste->sortieren(sortierFeld))
        return melde(QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(exakt, sortierFeld));
    return liste;
}
