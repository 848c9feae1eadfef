/*
 * Records a file's size, time, identity and SHA-256 hash, and later compares that record with the
 * file on disk. Cheap metadata is read first; the bytes are hashed again only when the size still
 * matches.
 */
#include "dokument/dateistand.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace scribolo {

namespace {
// The file's metadata; false when there is no file (or no regular one) at pfad.
bool metadaten(const QString& pfad, Dateistand& s)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    s.groesse = qint64(st.st_size);
    s.zeitNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    s.geraet = quint64(st.st_dev);
    s.knoten = quint64(st.st_ino);
    return true;
}

QByteArray bytesAbdruck(const QString& pfad)
{
    QFile f(pfad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return QByteArray();
    // Even an empty file has a 32-byte hash, so an empty result can only mean that reading failed.
    return h.result();
}
} // namespace

Dateistand Dateistand::von(const QString& pfad)
{
    Dateistand s;
    s.bekannt = true;
    s.vorhanden = metadaten(pfad, s);
    if (s.vorhanden)
        s.fingerabdruck = bytesAbdruck(pfad);
    return s;
}

bool Dateistand::geaendert(const QString& pfad) const
{
    if (!bekannt)
        return false;
    // Holds only fresh metadata; its fingerprint stays empty because the new hash is computed
    // separately below.
    Dateistand jetzt;
    if (!metadaten(pfad, jetzt))
        return false;
    // A file now stands where there was none.
    if (!vorhanden || jetzt.groesse != groesse)
        return true;
    if (!fingerabdruck.isEmpty()) {
        const QByteArray neu = bytesAbdruck(pfad);
        // If the bytes cannot be read now, the decision falls through to the metadata.
        if (!neu.isEmpty())
            return neu != fingerabdruck;
    }
    return jetzt.zeitNs != zeitNs || jetzt.geraet != geraet || jetzt.knoten != knoten;
}

} // namespace scribolo
