#pragma once
// A real exFAT file system, the one households' sticks carry, in a small image mounted
// through FUSE on a new folder (exfat-fuse, exfatprogs, a loop device and the right to
// mount). bereit() says whether it could be mounted; a test skips without it.
#include "testrahmen.h"

#include <QDir>
#include <QProcess>
#include <QString>

class ExfatStick
{
public:
    explicit ExfatStick(int megabytes = 8)
        : m_basis(Testrahmen::neuerOrdner()), m_ordner(m_basis + QStringLiteral("/stick"))
    {
        const QString bild = m_basis + QStringLiteral("/stick.img");
        GELINGT(QDir().mkpath(m_ordner));
        QFile f(bild);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(megabytes) << 20))
            return;
        f.close();
        if (!laufen(QStringLiteral("mkfs.exfat"), {bild}))
            return;
        QProcess lo;
        lo.start(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), bild});
        if (!lo.waitForFinished(20000) || lo.exitStatus() != QProcess::NormalExit || lo.exitCode() != 0)
            return;
        m_geraet = QString::fromLocal8Bit(lo.readAllStandardOutput()).trimmed();
        if (m_geraet.isEmpty())
            return;
        m_bereit = laufen(QStringLiteral("mount.exfat-fuse"), {m_geraet, m_ordner});
    }
    ~ExfatStick()
    {
        if (m_bereit)
            laufen(QStringLiteral("umount"), {m_ordner});
        if (!m_geraet.isEmpty())
            laufen(QStringLiteral("losetup"), {QStringLiteral("-d"), m_geraet});
    }
    ExfatStick(const ExfatStick&) = delete;
    ExfatStick& operator=(const ExfatStick&) = delete;

    bool bereit() const { return m_bereit; }
    // The mounted folder, without a trailing "/".
    QString ordner() const { return m_ordner; }

private:
    static bool laufen(const QString& programm, const QStringList& argumente)
    {
        QProcess p;
        p.start(programm, argumente);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString m_basis;
    QString m_ordner;
    QString m_geraet;
    bool m_bereit = false;
};
