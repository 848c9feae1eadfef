#pragma once
// Writes that really fail, for the tests of writers that must keep the old file whole.
//  - Schreibgrenze: no byte of any file past the given size for this process (the limit
//    on a file's size, with the signal that would end the process ignored): the system
//    refuses the write with "File too large" (EFBIG), a write across the limit is cut
//    short first, as on a disk that fills up during it. No root needed. It also limits
//    the test's own output when that goes into a file: keep it around the write only.
//  - Datentraeger: a small file system in memory mounted on a folder, filled to the last
//    byte for the true "No space left on device" (ENOSPC), or made read-only (which the
//    owner of every right, root, cannot write either). Needs the right to mount; bereit()
//    says whether it is there.
#include "testrahmen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

class Schreibgrenze
{
public:
    explicit Schreibgrenze(qint64 bytes = 0)
    {
        struct sigaction ignorieren {
        };
        ignorieren.sa_handler = SIG_IGN;
        sigemptyset(&ignorieren.sa_mask);
        GELINGT(::sigaction(SIGXFSZ, &ignorieren, &m_signal) == 0);
        GELINGT(::getrlimit(RLIMIT_FSIZE, &m_grenze) == 0);
        rlimit neu = m_grenze;
        neu.rlim_cur = rlim_t(bytes);
        GELINGT(::setrlimit(RLIMIT_FSIZE, &neu) == 0);
    }
    ~Schreibgrenze()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_grenze);
        ::sigaction(SIGXFSZ, &m_signal, nullptr);
    }
    Schreibgrenze(const Schreibgrenze&) = delete;
    Schreibgrenze& operator=(const Schreibgrenze&) = delete;

private:
    rlimit m_grenze{};
    struct sigaction m_signal {
    };
};

class Datentraeger
{
public:
    // Mounts an empty file system of the given size on a new folder.
    explicit Datentraeger(int kilobytes = 256) : m_ordner(Testrahmen::neuerOrdner() + QStringLiteral("/platte"))
    {
        GELINGT(QDir().mkpath(m_ordner));
        const QByteArray optionen = "size=" + QByteArray::number(kilobytes) + 'k';
        m_bereit = ::mount("tmpfs", QFile::encodeName(m_ordner).constData(), "tmpfs", 0, optionen.constData()) == 0;
    }
    ~Datentraeger()
    {
        if (m_bereit)
            ::umount2(QFile::encodeName(m_ordner).constData(), MNT_DETACH);
    }
    Datentraeger(const Datentraeger&) = delete;
    Datentraeger& operator=(const Datentraeger&) = delete;

    bool bereit() const { return m_bereit; }
    // The mounted folder, without a trailing "/".
    QString ordner() const { return m_ordner; }
    // Fills what is left with one file, to the last byte.
    void fuellen()
    {
        QFile f(m_ordner + QStringLiteral("/.fuellung"));
        GELINGT(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size()) {
        }
        while (f.write("f", 1) == 1) {
        }
    }
    // From now on nothing on it can be changed.
    void schreibschuetzen()
    {
        GELINGT(::mount(nullptr, QFile::encodeName(m_ordner).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) ==
                0);
    }

private:
    QString m_ordner;
    bool m_bereit = false;
};
