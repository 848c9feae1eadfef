#include "datenbank/altdatenbank.h"

#include "datenbank/jetleser.h"
#include "grundwerte/datum.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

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

// The bounds of a reading, fixed whatever the file's length (bench_altdatenbank): the
// child reads nwind.mdb (3 MB, 4,032 rows) in 0.03 seconds of computing with 15 MB of
// address space beyond the 75 to 90 MB a program maps at its start, and sends 0.5 MB; a
// generous household book of 100,000 entries would take some 25 times that time and
// output and hardly more memory (libmdb reads page by page). The waiting also covers a
// slow stick.
constexpr int RechenSekunden = 10;
constexpr int WarteSekundenJeRechenSekunde = 3;
constexpr qint64 Speicher = qint64(128) << 20;
constexpr qint64 AusgabeBytes = qint64(64) << 20;
// The values the program holds in memory afterwards: a million is a generous book.
constexpr qint64 AusgabeWerte = 4000000;
// libmdb's complaints about a file: a few lines each; more is a flood.
constexpr qint64 KlagenBytes = qint64(1) << 20;

int g_sekunden = RechenSekunden;
qint64 g_speicher = Speicher;
AltDatenbank::Wartehinweis::Anzeige g_anzeige;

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

    enum class Stand { Ganz, Schaden, ZuGross, Unlesbar };
    // Takes over what the child sent; *grund: the damage it found.
    Stand uebernehmen(const QByteArray& daten, QStringList* namen, QString* grund);
};

void AltDatenbank::setzeGrenzen(int sekunden, qint64 bytes)
{
    g_sekunden = sekunden > 0 ? std::min(sekunden, RechenSekunden) : RechenSekunden;
    g_speicher = bytes > 0 ? std::min(bytes, Speicher) : Speicher;
}

AltDatenbank::Wartehinweis::Wartehinweis(Anzeige anzeige) : m_vorige(std::move(g_anzeige))
{
    g_anzeige = std::move(anzeige);
}

AltDatenbank::Wartehinweis::~Wartehinweis() { g_anzeige = std::move(m_vorige); }

AltDatenbank::Jet::Stand AltDatenbank::Jet::uebernehmen(const QByteArray& daten, QStringList* namen, QString* grund)
{
    QDataStream ein(daten);
    qint64 werte = 0;
    for (;;) {
        quint8 marke = Jetleser::SatzEnde;
        ein >> marke;
        if (ein.status() != QDataStream::Ok)
            return Stand::Unlesbar;
        if (marke == Jetleser::SatzEnde)
            return Stand::Ganz;
        if (marke == Jetleser::SatzSchaden) {
            ein >> *grund;
            return Stand::Schaden;
        }
        if (marke == Jetleser::SatzTabelle) {
            Tabelle t;
            ein >> t.name >> t.felder;
            if (ein.status() != QDataStream::Ok)
                return Stand::Unlesbar;
            *namen << t.name;
            tabellen.insert(t.name.toLower(), t);
            continue;
        }
        if (marke != Jetleser::SatzZeile || namen->isEmpty())
            return Stand::Unlesbar;
        Tabelle& t = tabellen[namen->constLast().toLower()];
        // A row without fields counts as one value: it costs memory all the same.
        werte += std::max(qsizetype(1), t.felder.size());
        if (werte > AusgabeWerte)
            return Stand::ZuGross;
        QVariantList zeile;
        zeile.reserve(t.felder.size());
        QVariant v;
        for (int i = 0; i < t.felder.size(); ++i) {
            if (!Jetleser::wertLesen(ein, &v))
                return Stand::Unlesbar;
            zeile << v;
        }
        t.zeilen << zeile;
    }
}

bool AltDatenbank::Jet::lesen(const QString& pfad, QStringList* namen, QString* meldung)
{
    const QString name = QFileInfo(pfad).fileName();
    auto beschaedigt = [&](const QString& grund) {
        *meldung = QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist beschädigt oder unvollständig%2.")
                       .arg(name, grund.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(grund));
        return false;
    };
    if (!seitenGanz(pfad))
        return beschaedigt(QStringLiteral("ihre Länge passt nicht zu ihren Seiten"));

    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QLatin1String(Jetleser::Variable), QFileInfo(pfad).absoluteFilePath());
    umgebung.insert(QLatin1String(Jetleser::GrenzenVariable), QStringLiteral("%1 %2").arg(g_sekunden).arg(g_speicher));
    // libmdb's debugging output would read as complaints about the file.
    umgebung.remove(QStringLiteral("MDBOPTS"));
    kind.setProcessEnvironment(umgebung);
    kind.setStandardInputFile(QProcess::nullDevice());
    kind.start(QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                            : QStringLiteral("/proc/self/exe"),
               {}, QIODevice::ReadOnly);
    if (!kind.waitForStarted(10000)) {
        *meldung = kannNichtLesen(pfad);
        return false;
    }

    // The caller's event loop runs while the child reads: its windows repaint and its
    // timers fire. Input goes on only while a display is shown that keeps it from the
    // windows; without one it waits until the reading ends.
    const std::unique_ptr<QObject> anzeige = g_anzeige ? g_anzeige(name) : nullptr;
    const QEventLoop::ProcessEventsFlags ereignisse =
        g_anzeige ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    enum class Abbruch { Keiner, Zeit, Ausgabe, Klagen } abbruch = Abbruch::Keiner;
    const qint64 warteMs = qint64(g_sekunden) * WarteSekundenJeRechenSekunde * 1000;
    QByteArray daten;
    // libmdb complains only about what it cannot read: a complaint refuses the file. The
    // child reads on, so that the damage it finds itself comes with its reason, unless
    // it complains without end.
    qint64 klagen = 0;
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        const bool laeuft = !kind.waitForFinished(10) && kind.state() != QProcess::NotRunning;
        // What comes after a stop is dropped.
        const QByteArray neu = kind.readAllStandardOutput();
        klagen += kind.readAllStandardError().size();
        if (abbruch == Abbruch::Keiner) {
            daten += neu;
            if (daten.size() > AusgabeBytes)
                abbruch = Abbruch::Ausgabe;
            else if (klagen > KlagenBytes)
                abbruch = Abbruch::Klagen;
            else if (uhr.elapsed() > warteMs)
                abbruch = Abbruch::Zeit;
            if (abbruch != Abbruch::Keiner)
                kind.kill();
        }
        if (!laeuft)
            break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(ereignisse);
    }

    const QString zuGross =
        QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie enthält mehr, als ein Import fassen kann (mehr "
                       "als %2 MB oder %3 Millionen Werte), oder sie ist beschädigt.")
            .arg(name)
            .arg(AusgabeBytes >> 20)
            .arg(AusgabeWerte / 1000000);
    if (abbruch == Abbruch::Ausgabe) {
        *meldung = zuGross;
        return false;
    }
    QString grund;
    switch (uebernehmen(daten, namen, &grund)) {
    case Stand::Schaden: return beschaedigt(grund);
    case Stand::ZuGross: *meldung = zuGross; return false;
    case Stand::Ganz:
        if (abbruch == Abbruch::Keiner && klagen == 0 && kind.exitStatus() == QProcess::NormalExit &&
            kind.exitCode() == 0)
            return true;
        break;
    case Stand::Unlesbar: break;
    }
    if (abbruch == Abbruch::Zeit) {
        *meldung = QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist beschädigt oder unvollständig. "
                                  "Das Lesen wurde abgebrochen, weil es kein Ende fand.")
                       .arg(name);
        return false;
    }
    // Stopped by a complaint or by its bounds (the system ends a child that takes more).
    if (klagen > 0 || kind.exitStatus() != QProcess::NormalExit)
        return beschaedigt(QString());
    if (kind.exitCode() == Jetleser::OhneGrenzen) {
        *meldung = QStringLiteral("Die Datei %1 kann nicht gelesen werden: das System lässt das Lesen nicht begrenzen.")
                       .arg(name);
        return false;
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
