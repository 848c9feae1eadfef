/*
 * Opens the file read-only and takes the lock without waiting; ok() stays false if either step
 * fails.
 */
#include "grundwerte/belegung.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Belegung::Belegung(const QString& pfad, Art art)
{
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and with it the
    // lock.
    m_fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    m_ok = ::flock(m_fd, (art == Art::Allein ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

Belegung::~Belegung()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
