#pragma once
// For the tests of the tree copy and of the runs built on it: a folder's state to the byte
// and the date, the order in which a stage puts its entries in place, and a place that an
// entry of a stage cannot take.
#include "dateien/baumkopie.h"
#include "gemeinsam/dateien.h"

#include <QDirIterator>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Every entry below a folder, hidden ones too, links not followed: a file with its bytes
// and its modification time to the nanosecond, a link with its text, a folder as such (its
// time changes with every stage made in it). Stages of the tree copy are left out.
inline QMap<QString, QByteArray> baumStand(const QString& ordner)
{
    QMap<QString, QByteArray> stand;
    const QDir d(ordner);
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString ort = d.relativeFilePath(pfad);
        if (ort.contains(QStringLiteral(".baumkopie-stufe-")))
            continue;
        const QByteArray roh = QFile::encodeName(pfad);
        struct stat st;
        GELINGT(::lstat(roh.constData(), &st) == 0);
        if (S_ISDIR(st.st_mode)) {
            stand.insert(ort, "Ordner");
        } else if (S_ISLNK(st.st_mode)) {
            char ziel[4096];
            const ssize_t n = ::readlink(roh.constData(), ziel, sizeof ziel);
            stand.insert(ort, "Verknüpfung " + QByteArray(ziel, int(qMax<ssize_t>(n, 0))));
        } else {
            stand.insert(ort, dateiInhalt(pfad) + " @" + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                                  QByteArray::number(qint64(st.st_mtim.tv_nsec)));
        }
    }
    return stand;
}

// A folder's permissions and modification time, to tell "untouched" for certain.
inline QString ordnerStand(const QString& pfad)
{
    struct stat st;
    GELINGT(::lstat(QFile::encodeName(pfad).constData(), &st) == 0);
    return QStringLiteral("%1 @%2").arg(st.st_mode & 07777, 0, 8).arg(qint64(st.st_mtim.tv_sec));
}

// A record of a stage's folder list: permissions and both times for a place.
inline QByteArray ordnerSatz(unsigned modus, qint64 zeit, const QByteArray& ort)
{
    return QByteArray::number(modus, 8) + ' ' + QByteArray::number(zeit) + " 0 " + QByteArray::number(zeit) + " 0|" +
           ort + '\0';
}

// The record of the stage's folder list for the place ort, without its NUL; empty when
// there is none.
inline QByteArray ordnerSatzIn(const QString& stufe, const QByteArray& ort)
{
    for (const QByteArray& satz : dateiInhalt(stufe + QStringLiteral("/ordner")).split('\0'))
        if (satz.endsWith('|' + ort))
            return satz;
    return {};
}

// Records added to the stage's folder list, as someone who can write into the stage would.
inline void ordnerSaetzeAnhaengen(const QString& stufe, const QByteArray& saetze)
{
    QFile liste(stufe + QStringLiteral("/ordner"));
    GELINGT(liste.open(QIODevice::Append) && liste.write(saetze) == saetze.size());
}

// The stage a run made in the folder; "" when there is none.
inline QString stufeIn(const QString& ordner)
{
    const QStringList stufen =
        QDir(ordner).entryList({QStringLiteral(".baumkopie-stufe-*")}, QDir::Dirs | QDir::Hidden);
    return stufen.isEmpty() ? QString() : ordner + QLatin1Char('/') + stufen.first();
}

// The places below ordner that the entries of the stage take, in the order the stage puts
// them there: its folder "neu" as the system lists it, a folder that joins the one at its
// place entry by entry, any other entry (a new folder too) at once.
inline QStringList stufenReihenfolge(const QString& stufe, const QString& ordner, const QString& ort = {})
{
    QStringList orte;
    const QString neu = stufe + QStringLiteral("/neu/") + ort;
    DIR* d = ::opendir(QFile::encodeName(neu).constData());
    GELINGT(d);
    QStringList namen;
    while (const dirent* e = ::readdir(d))
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
            namen.append(QFile::decodeName(e->d_name));
    ::closedir(d);
    for (const QString& name : namen) {
        const QString hier = ort.isEmpty() ? name : ort + QLatin1Char('/') + name;
        const QFileInfo kommt(stufe + QStringLiteral("/neu/") + hier);
        const QFileInfo platz(ordner + QLatin1Char('/') + hier);
        if (kommt.isDir() && !kommt.isSymLink() && platz.isDir() && !platz.isSymLink())
            orte += stufenReihenfolge(stufe, ordner, hier);
        else
            orte.append(hier);
    }
    return orte;
}

// Makes the place ort below ordner one that the stage's entry cannot take: a folder with a
// file in it where a file or link comes (what stood there goes), a file where a folder comes.
inline void versperren(const QString& stufe, const QString& ordner, const QString& ort)
{
    const QString platz = ordner + QLatin1Char('/') + ort;
    const QFileInfo kommt(stufe + QStringLiteral("/neu/") + ort);
    if (kommt.isDir() && !kommt.isSymLink()) {
        dateiSchreiben(platz, "versperrt");
        return;
    }
    if (QFileInfo(platz).isSymLink() || QFileInfo(platz).isFile())
        GELINGT(QFile::remove(platz));
    dateiSchreiben(platz + QStringLiteral("/sperre.txt"), "versperrt");
}

// Baumkopie::nachSchritt for as long as the object lives, handing every step to tun.
class SchrittHaken
{
public:
    explicit SchrittHaken(std::function<void(const char*)> tun)
    {
        aktuell() = std::move(tun);
        Baumkopie::nachSchritt = [](const char* schritt) { aktuell()(schritt); };
    }
    ~SchrittHaken()
    {
        Baumkopie::nachSchritt = nullptr;
        aktuell() = nullptr;
    }
    SchrittHaken(const SchrittHaken&) = delete;
    SchrittHaken& operator=(const SchrittHaken&) = delete;

private:
    static std::function<void(const char*)>& aktuell()
    {
        static std::function<void(const char*)> tun;
        return tun;
    }
};

// A run into ordner whose entry that comes last cannot take its place, for as long as the
// object lives: once the plan is written that place is blocked and what ordner holds then
// goes to *erwartet (what the way back restores); once the stage turns back, umkehren gets
// the stage.
inline SchrittHaken letzterPlatzVersperrt(const QString& ordner, QMap<QString, QByteArray>* erwartet,
                                          const std::function<void(const QString& stufe)>& umkehren)
{
    return SchrittHaken([=](const char* schritt) {
        const QString s = stufeIn(ordner);
        if (qstrcmp(schritt, "plan") == 0) {
            versperren(s, ordner, stufenReihenfolge(s, ordner).constLast());
            *erwartet = baumStand(ordner);
        } else if (qstrcmp(schritt, "zurueck") == 0) {
            umkehren(s);
        }
    });
}
