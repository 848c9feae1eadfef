#include "datenbank/begleitdateien.h"

#include "grundwerte/fehlertext.h"
#include "dateien/ganzedatei.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::function<void(const QString&)>& schrittHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void schritt(const QString& name)
{
    if (schrittHook())
        schrittHook()(name);
}

QString notizPfad(const QString& datenbankPfad) { return datenbankPfad + QStringLiteral(".neben"); }

constexpr qint64 NotizHoechstens = 64 << 10;

// The side file a note's line names, as a plain name beside the database; empty for any
// other place. Notes written before they held plain names give the path in the
// database's folder.
QString eigenerName(const QString& ziel, const QString& ordner)
{
    if (!QDir::isAbsolutePath(ziel))
        return ziel;
    const QFileInfo z(QDir::cleanPath(ziel));
    return z.absolutePath() == QDir::cleanPath(ordner) ? z.fileName() : QString();
}

// The note's bytes; false when there is none to take: none there, no regular file, or more
// than a note holds (one line per side file). Looked at on the descriptor, so a place that
// changed since the first look is neither followed nor waited on.
bool notizLesen(const QString& pfad, QByteArray* inhalt)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool gut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= NotizHoechstens;
    QFile f;
    if (gut && f.open(fd, QIODevice::ReadOnly, QFile::DontCloseHandle)) {
        *inhalt = f.read(NotizHoechstens + 1);
        gut = inhalt->size() <= NotizHoechstens;
        f.close();
    } else {
        gut = false;
    }
    ::close(fd);
    return gut;
}

// Written whole or not at all, flushed to the disk before it takes its name.
bool ganzSchreiben(const Datenbank& db, const QString& pfad, const QByteArray& inhalt, QString* fehler)
{
    QString grund;
    if (Begleitdateien::schreiben(db, pfad, inhalt, &grund))
        return true;
    *fehler = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                  .arg(QDir::toNativeSeparators(pfad), grund);
    return false;
}

// Replaces the target in one step, as the system's rename does.
bool ersetzen(const QString& von, const QString& nach, QString* fehler)
{
    if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    *fehler = QStringLiteral("Die Datei \"%1\" konnte nicht ersetzt werden: %2")
                  .arg(QDir::toNativeSeparators(nach), Fehlertext::system(errno));
    return false;
}

// Every row of every table, in rowid order, values with their kind: equal fingerprints
// mean equal contents.
QByteArray fingerabdruck(Datenbank& db, QString* fehler)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QStringList tabellen = db.tabellen();
    tabellen.sort();
    for (const QString& t : tabellen) {
        QSqlQuery q(db.verbindung());
        q.setForwardOnly(true);
        QString name = t;
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            *fehler = db.fehlerGrund(q.lastError());
            return {};
        }
        h.addData(t.toUtf8());
        h.addData(QByteArrayView("\x1e", 1));
        const int spalten = q.record().count();
        while (q.next()) {
            for (int i = 0; i < spalten; ++i) {
                const QVariant v = q.value(i);
                h.addData(v.isNull() ? QByteArray("N") : QByteArray::number(v.typeId()));
                h.addData(QByteArrayView(":", 1));
                h.addData(v.toString().toUtf8());
                h.addData(QByteArrayView("\x1f", 1));
            }
            h.addData(QByteArrayView("\x1e", 1));
        }
    }
    return h.result().toHex();
}

// What a change leaves beside the database: its note and temporaries, also the ones a
// crash left half written.
QStringList reste(const QString& datenbankPfad)
{
    const QFileInfo db(datenbankPfad);
    const QString anfang = db.fileName() + QStringLiteral(".neben");
    QStringList pfade;
    const QDir ordner = db.absoluteDir();
    for (const QString& n : ordner.entryList(QDir::Files | QDir::Hidden))
        if (n.startsWith(anfang))
            pfade << ordner.filePath(n);
    return pfade;
}
} // namespace

Begleitdateien::Begleitdateien(Datenbank& db) : m_db(db) {}

Begleitdateien::~Begleitdateien()
{
    if (m_offen)
        verwerfen();
}

void Begleitdateien::setzeSchrittHook(std::function<void(const QString&)> hook) { schrittHook() = std::move(hook); }

QStringList Begleitdateien::zwischenstaende(const QString& ordner, const QString& dateiname)
{
    const QString note = dateiname + QStringLiteral(".neben");
    QStringList namen;
    for (const QString& n : QDir(ordner).entryList({note, note + QStringLiteral("-*")}, QDir::Files | QDir::Hidden))
        if (n == note || n.mid(note.size() + 1).toInt() > 0)
            namen << n;
    return namen;
}

QString Begleitdateien::zwischenDatei(const QString& datenbankPfad, int n)
{
    return datenbankPfad + QStringLiteral(".neben-%1").arg(n);
}

bool Begleitdateien::schreiben(const Datenbank& db, const QString& pfad, const QByteArray& inhalt, QString* grund)
{
    GanzeDatei datei(pfad);
    datei.rechteWie(db.pfad());
    datei.schreiben(inhalt);
    return datei.abschliessen(grund);
}

void Begleitdateien::setzen(const QString& pfad, const QByteArray& inhalt)
{
    for (Datei& d : m_dateien)
        if (d.ziel == pfad) {
            d.inhalt = inhalt;
            return;
        }
    m_dateien.append({pfad, inhalt});
}

void Begleitdateien::verwerfen()
{
    for (const QString& p : reste(m_db.pfad()))
        QFile::remove(p);
    m_offen = false;
}

Begleitdateien::Ergebnis Begleitdateien::commit(Datenbank::Transaktion& t, QString* fehler)
{
    QString grund;
    auto nichts = [&] {
        verwerfen();
        if (fehler)
            *fehler = grund;
        return Ergebnis::NichtsGeaendert;
    };
    if (!t.aktiv() || !t.aeusserste()) {
        grund = QStringLiteral("Die Änderung läuft nicht in einer eigenen Transaktion.");
        return nichts();
    }
    if (m_dateien.isEmpty()) {
        if (t.commit())
            return Ergebnis::Gespeichert;
        grund = m_db.letzterFehler();
        return nichts();
    }
    // A place the rename cannot take is found before anything is decided. The note names
    // each file by its plain name beside the database.
    const QString ordner = QFileInfo(m_db.pfad()).absolutePath();
    for (const Datei& d : m_dateien) {
        const QFileInfo ziel(d.ziel);
        if (QDir::cleanPath(ziel.absolutePath()) != QDir::cleanPath(ordner)) {
            grund = QStringLiteral("Die Datei \"%1\" liegt nicht neben der Datenbank.")
                        .arg(QDir::toNativeSeparators(d.ziel));
            return nichts();
        }
        if (ziel.exists() && !ziel.isFile()) {
            QString art = QStringLiteral("an ihrer Stelle liegt ein Ordner.");
            if (!ziel.isDir())
                GanzeDatei::stelleVerweigert(d.ziel, &art);
            grund = QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden: %2")
                        .arg(QDir::toNativeSeparators(d.ziel), art);
            return nichts();
        }
    }
    schritt(QStringLiteral("anfang"));
    m_offen = true;
    QByteArray notiz;
    for (int i = 0; i < m_dateien.size(); ++i) {
        const QString zwischen = zwischenDatei(m_db.pfad(), i + 1);
        if (!ganzSchreiben(m_db, zwischen, m_dateien.at(i).inhalt, &grund))
            return nichts();
        schritt(QStringLiteral("datei %1").arg(i + 1));
        notiz +=
            QFileInfo(zwischen).fileName().toUtf8() + '\t' + QFileInfo(m_dateien.at(i).ziel).fileName().toUtf8() + '\n';
    }
    const QByteArray abdruck = fingerabdruck(m_db, &grund);
    if (abdruck.isEmpty() || !ganzSchreiben(m_db, notizPfad(m_db.pfad()), abdruck + '\n' + notiz, &grund))
        return nichts();
    schritt(QStringLiteral("notiz"));
    if (!t.commit()) {
        grund = m_db.letzterFehler();
        return nichts();
    }
    schritt(QStringLiteral("commit"));
    for (int i = 0; i < m_dateien.size(); ++i) {
        if (!ersetzen(zwischenDatei(m_db.pfad(), i + 1), m_dateien.at(i).ziel, &grund)) {
            // The note stays: the next opening puts the rest in place.
            m_offen = false;
            if (fehler)
                *fehler = grund + QStringLiteral(" Das wird beim nächsten Öffnen der Datenbank nachgeholt.");
            return Ergebnis::DateienAusstehend;
        }
        schritt(QStringLiteral("ersetzt %1").arg(i + 1));
    }
    QFile::remove(notizPfad(m_db.pfad()));
    m_offen = false;
    schritt(QStringLiteral("fertig"));
    return Ergebnis::Gespeichert;
}

bool Begleitdateien::wiederherstellen(Datenbank& db, const QStringList& eigene, QString* fehler)
{
    const QString notiz = notizPfad(db.pfad());
    // Only a regular file is a note. Anything else at its place is named, unopened: the open
    // of a FIFO would wait for a writer, a link leads to another file.
    QString verweigert;
    if (GanzeDatei::stelleVerweigert(notiz, &verweigert)) {
        if (fehler)
            *fehler = verweigert;
        return false;
    }
    QByteArray inhalt;
    if (notizLesen(notiz, &inhalt)) {
        const QList<QByteArray> zeilen = inhalt.split('\n');
        QString grund;
        const QByteArray abdruck = fingerabdruck(db, &grund);
        if (abdruck.isEmpty()) {
            if (fehler)
                *fehler = grund;
            return false;
        }
        // The note is written whole, so a first line that matches means the commit
        // happened: every temporary still there goes into place. The note may come from
        // elsewhere (a backup, a copy): it only names this database's own temporaries and
        // side files beside it; any other line is passed over.
        if (!zeilen.isEmpty() && zeilen.first() == abdruck) {
            const QString ordner = QFileInfo(db.pfad()).absolutePath();
            for (qsizetype i = 1; i < zeilen.size() && i <= eigene.size(); ++i) {
                // A line is the temporary's name, a tab, the side file's name; either name
                // may hold a tab of the database's name, so the line is known by its start.
                const QString zwischen = zwischenDatei(db.pfad(), int(i));
                const QByteArray anfang = QFileInfo(zwischen).fileName().toUtf8() + '\t';
                if (!zeilen.at(i).startsWith(anfang))
                    continue;
                const QString name = eigenerName(QString::fromUtf8(zeilen.at(i).mid(anfang.size())), ordner);
                if (!eigene.contains(name))
                    continue;
                const QFileInfo z(zwischen);
                if (z.isFile() && !z.isSymLink() && !ersetzen(zwischen, ordner + QLatin1Char('/') + name, &grund)) {
                    if (fehler)
                        *fehler = grund;
                    return false;
                }
            }
        }
    }
    for (const QString& p : reste(db.pfad()))
        QFile::remove(p);
    return true;
}
