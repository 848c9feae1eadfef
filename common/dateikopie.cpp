#include "dateikopie.h"

#include "dialoge.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
int melde(int nummer, const QString& text, QString* grund)
{
    if (grund)
        *grund = text;
    return nummer;
}

QString systemText(int nummer) { return QString::fromLocal8Bit(std::strerror(nummer)); }
} // namespace

int Dateikopie::kopieren(const QString& quelle, const QString& ziel, Modus modus, QString* grund)
{
    if (!QFileInfo(quelle).isFile())
        return melde(ENOENT, QStringLiteral("Datei nicht gefunden: %1").arg(quelle), grund);
    const QFileInfo zielInfo(ziel);
    if (zielInfo.isDir())
        return melde(EISDIR, QStringLiteral("Am Ziel steht ein Ordner dieses Namens: %1").arg(ziel), grund);
    if (modus == Modus::NichtUeberschreiben && zielInfo.exists())
        return melde(EEXIST, QStringLiteral("Datei existiert bereits: %1").arg(ziel), grund);
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        return melde(EACCES, QStringLiteral("%1 kann nicht gelesen werden: %2").arg(quelle, ein.errorString()), grund);
    // Hidden and named after the program, so a leftover after a crash can be told apart.
    const QString programm = Dialoge::programmTitel().toLower().remove(QLatin1Char('/'));
    QTemporaryFile temp(zielInfo.absolutePath() + QStringLiteral("/.") + programm +
                        (programm.isEmpty() ? QString() : QStringLiteral("-")) + QStringLiteral("kopie-XXXXXX"));
    errno = 0;
    if (!temp.open()) {
        const int nummer = errno ? errno : EACCES;
        return melde(nummer,
                     QStringLiteral("%1 ist nicht beschreibbar: %2").arg(zielInfo.absolutePath(), systemText(nummer)),
                     grund);
    }
    int fehler = 0;
    QByteArray block;
    while (!(block = ein.read(1 << 20)).isEmpty()) {
        errno = 0;
        if (temp.write(block) != block.size()) {
            fehler = errno ? errno : ENOSPC;
            break;
        }
    }
    if (!fehler && ein.error() != QFileDevice::NoError)
        fehler = EIO;
    if (!fehler && (!temp.flush() || ::fsync(temp.handle()) != 0))
        fehler = errno ? errno : EIO;
    if (fehler)
        return melde(fehler, QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(ziel, systemText(fehler)),
                     grund);
    // The copy keeps the source's permissions (a program stays executable) and is always
    // writable for its owner (a copied read-only template must become a usable book).
    temp.setPermissions(QFile::permissions(quelle) | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                        QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QByteArray von = QFile::encodeName(temp.fileName());
    const QByteArray nach = QFile::encodeName(ziel);
    temp.close();
    int ok = 0;
    if (modus == Modus::NichtUeberschreiben) {
        // A hard link fails with EEXIST when a file appeared meanwhile; file systems
        // without links (sticks) fall back to a checked rename.
        ok = ::link(von.constData(), nach.constData());
        if (ok == 0)
            ::unlink(von.constData());
        else if (errno != EEXIST)
            ok = QFileInfo::exists(ziel) ? (errno = EEXIST, -1) : std::rename(von.constData(), nach.constData());
    } else {
        ok = std::rename(von.constData(), nach.constData());
    }
    if (ok != 0) {
        const int nummer = errno ? errno : EACCES;
        return melde(nummer, QStringLiteral("%1 konnte nicht angelegt werden: %2").arg(ziel, systemText(nummer)),
                     grund);
    }
    temp.setAutoRemove(false); // the temporary name is gone: it is the target now
    return 0;
}
