#include "datenbank/jetleser.h"

#include "grundwerte/geld.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mdbtools.h>

namespace Jetleser {

namespace {

enum Wertmarke : quint8 { Leer = 0, Wahrheit, Ganzzahl, Kommazahl, Text, Datum, Zeitpunkt, Betrag };

// Jet's calendar runs from 1 January 100 to 31 December 9999.
constexpr double ErsterTag = -657434; // days from 30 December 1899
constexpr double LetzterTag = 2958465;

QVariant jetDatum(double tage)
{
    // Compared before anything is converted: a day count far outside (1e300, NaN) has no
    // date, and QDate would take a year before Christ for a day count not far outside.
    if (!(tage > ErsterTag - 1 && tage < LetzterTag + 1))
        return QVariant();
    const double ganz = std::trunc(tage);
    qint64 sekunden = qRound64(std::fabs(tage - ganz) * 86400.0);
    QDate datum = QDate(1899, 12, 30).addDays(qint64(ganz));
    if (sekunden >= 86400) {
        datum = datum.addDays(1);
        sekunden -= 86400;
    }
    if (datum.year() > 9999)
        return QVariant();
    if (sekunden == 0)
        return datum;
    return QDateTime(datum, QTime(0, 0).addSecs(int(sekunden)));
}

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

// Jet keeps at most 255 fields in a table; the catalog is the table on page 2.
constexpr unsigned HoechstFelder = 255;
constexpr unsigned long KatalogSeite = 2;

bool schaden(QDataStream& aus, const QString& grund)
{
    aus << quint8(SatzSchaden) << grund;
    return false;
}

QString tabelle(const char* text, const MdbCatalogEntry* eintrag)
{
    return QString::fromUtf8(text).arg(QString::fromUtf8(eintrag->object_name));
}

// A table's definition with its fields, freed when it goes.
struct Definition {
    MdbTableDef* t = nullptr;
    Definition() = default;
    Definition(const Definition&) = delete;
    Definition& operator=(const Definition&) = delete;
    ~Definition()
    {
        if (t)
            mdb_free_tabledef(t);
    }
};

// Reads the definition of a table; the damage when it cannot. The field count is looked
// at before libmdb reads the fields it counts.
QString definitionLesen(MdbCatalogEntry* eintrag, Definition* d)
{
    d->t = mdb_read_table(eintrag);
    if (!d->t)
        return tabelle("die Beschreibung der Tabelle „%1“ fehlt", eintrag);
    if (d->t->num_cols > HoechstFelder)
        return tabelle("die Beschreibung der Tabelle „%1“ ist beschädigt", eintrag);
    if (!mdb_read_columns(d->t) || d->t->columns->len != d->t->num_cols)
        return tabelle("die Felder der Tabelle „%1“ fehlen", eintrag);
    return QString();
}

// A table that gave fewer rows than its definition counts lost pages.
bool zeilenGanz(const MdbTableDef* t, quint64 gelesen, MdbCatalogEntry* eintrag, QDataStream& aus)
{
    if (gelesen >= t->num_rows)
        return true;
    return schaden(aus, QStringLiteral("der Tabelle „%1“ fehlen %2 ihrer %3 Zeilen")
                            .arg(QString::fromUtf8(eintrag->object_name), QString::number(t->num_rows - gelesen),
                                 QString::number(t->num_rows)));
}

// Reads one user table of the open file and writes it; false with the damage written.
bool tabelleSchreiben(MdbHandle* mdb, MdbCatalogEntry* eintrag, QDataStream& aus)
{
    Definition d;
    const QString fehlt = definitionLesen(eintrag, &d);
    if (!fehlt.isEmpty())
        return schaden(aus, fehlt);
    MdbTableDef* t = d.t;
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
    quint64 gelesen = 0;
    while (mdb_fetch_row(t)) {
        ++gelesen;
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
                    double z;
                    const quint64 bits = qFromLittleEndian<quint64>(roh);
                    std::memcpy(&z, &bits, sizeof z);
                    v = c->col_type == MDB_DATETIME ? jetDatum(z) : QVariant(z);
                }
                break;
            default: break; // OLE objects and binary data are not read
            }
            wertSchreiben(aus, v);
        }
    }
    return zeilenGanz(t, gelesen, eintrag, aus);
}

bool istBenutzerTabelle(MdbCatalogEntry* eintrag)
{
    // The engine's own tables are not the user's data.
    return eintrag->object_type == MDB_TABLE &&
           !QString::fromUtf8(eintrag->object_name).startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) &&
           !mdb_is_system_table(eintrag);
}

// The catalog must hold every row it counts, and each user table a definition of its own
// inside the file, before libmdb is let near them: a page beyond the end means the file
// was cut off; the catalog's page or another table's read under a user table's name would
// pass for that table's rows.
bool katalogPruefen(MdbHandle* mdb, quint64 seiten, QDataStream& aus)
{
    QHash<unsigned long, int> belegt;
    MdbCatalogEntry* katalog = nullptr;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (eintrag->object_type != MDB_TABLE)
            continue;
        ++belegt[eintrag->table_pg];
        if (eintrag->table_pg == KatalogSeite && std::strcmp(eintrag->object_name, "MSysObjects") == 0)
            katalog = eintrag;
    }
    const QString katalogFehlt = QStringLiteral("ihr Verzeichnis der Tabellen ist unvollständig");
    if (!katalog)
        return schaden(aus, katalogFehlt);
    {
        Definition d;
        if (!definitionLesen(katalog, &d).isEmpty())
            return schaden(aus, katalogFehlt);
        mdb_rewind_table(d.t);
        quint64 zeilen = 0;
        while (mdb_fetch_row(d.t))
            ++zeilen;
        if (zeilen < d.t->num_rows)
            return schaden(aus, katalogFehlt);
    }
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (!istBenutzerTabelle(eintrag))
            continue;
        if (eintrag->table_pg == 0 || eintrag->table_pg >= seiten)
            return schaden(aus, tabelle("die Tabelle „%1“ liegt hinter dem Ende der Datei", eintrag));
        if (eintrag->table_pg == KatalogSeite || belegt.value(eintrag->table_pg) > 1)
            return schaden(aus, tabelle("die Tabelle „%1“ hat keine eigene Beschreibung", eintrag));
    }
    return true;
}

// The child's whole work: every user table of the file to the stream.
int jetDateiAusgeben(const char* pfad)
{
    // The stream goes out on a descriptor of its own; what libmdb prints on standard
    // output goes with its other complaints to standard error.
    const int kanal = dup(1);
    if (kanal < 0 || dup2(2, 1) < 0)
        return KeineAusgabe;
    QFile ausgabe;
    if (!ausgabe.open(kanal, QIODevice::WriteOnly))
        return KeineAusgabe;
    QDataStream aus(&ausgabe);
    // MDB_NOFLAGS opens the file read-only; libmdb takes no lock.
    MdbHandle* mdb = mdb_open(pfad, MDB_NOFLAGS);
    if (!mdb)
        return KeineJetDatei;
    struct stat st {
    };
    const quint64 seiten =
        fstat(fileno(mdb->f->stream), &st) == 0 && mdb->fmt->pg_size > 0 ? quint64(st.st_size) / mdb->fmt->pg_size : 0;
    bool ganz = seiten > KatalogSeite || schaden(aus, QStringLiteral("ihr Verzeichnis der Tabellen fehlt"));
    if (ganz) {
        // Memo texts longer than the default buffer would be cut off.
        mdb_set_bind_size(mdb, 65536);
        mdb_set_boolean_fmt_numbers(mdb);
        if (!mdb_read_catalog(mdb, MDB_TABLE)) {
            mdb_close(mdb);
            return KeineJetDatei;
        }
        ganz = katalogPruefen(mdb, seiten, aus);
    }
    for (unsigned int i = 0; ganz && i < mdb->num_catalog; ++i) {
        auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (istBenutzerTabelle(eintrag))
            ganz = tabelleSchreiben(mdb, eintrag, aus);
    }
    if (ganz)
        aus << quint8(SatzEnde);
    mdb_close(mdb);
    return ausgabe.flush() && aus.status() == QDataStream::Ok ? 0 : KeineAusgabe;
}

// Lowers a bound of the process (never above a hard bound it has already).
bool begrenzen(int art, rlim_t weich, rlim_t hart)
{
    rlimit r{};
    if (getrlimit(art, &r) != 0)
        return false;
    if (r.rlim_max != RLIM_INFINITY)
        hart = std::min(hart, r.rlim_max);
    r.rlim_cur = std::min(weich, hart);
    r.rlim_max = hart;
    return setrlimit(art, &r) == 0;
}

// The address space the process maps now: the program, its libraries, its heap so far.
rlim_t adressraum()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long long seiten = 0;
    const bool gelesen = std::fscanf(f, "%llu", &seiten) == 1;
    std::fclose(f);
    const long seite = sysconf(_SC_PAGESIZE);
    return gelesen && seite > 0 ? rlim_t(seiten) * rlim_t(seite) : 0;
}

// The system holds the child to its bounds: computing time (the hard bound a second later
// kills what ignores the warning signal), address space on top of what is mapped before the
// reading, and no core files of what it stops. A child that cannot be bounded reads nothing.
bool grenzenSetzen()
{
    long long sekunden = 0, bytes = 0;
    const char* grenzen = std::getenv(GrenzenVariable);
    if (!grenzen || std::sscanf(grenzen, "%lld %lld", &sekunden, &bytes) != 2 || sekunden <= 0 || bytes <= 0)
        return false;
    const rlim_t vorher = adressraum();
    const rlim_t zeit = rlim_t(sekunden), speicher = vorher + rlim_t(bytes);
    return vorher > 0 && begrenzen(RLIMIT_CORE, 0, 0) && begrenzen(RLIMIT_CPU, zeit, zeit + 1) &&
           begrenzen(RLIMIT_AS, speicher, speicher);
}

// A process started to read a Jet file does only that, before anything of the program
// runs, and ends without the program's clean-up. This object lives in the file of
// wertLesen, which the parent side calls, so that every program that reads Jet files
// links it.
const struct LeserStart {
    LeserStart()
    {
        const char* pfad = std::getenv(Variable);
        if (pfad && *pfad) {
            const int ergebnis = grenzenSetzen() ? jetDateiAusgeben(pfad) : OhneGrenzen;
            std::fflush(nullptr);
            std::_Exit(ergebnis);
        }
    }
} leserStart;

} // namespace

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

} // namespace Jetleser
