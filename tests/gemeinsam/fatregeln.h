#pragma once
// A folder that keeps to the rules of a USB stick's file system (FAT, exFAT) for the file
// calls of the copies, on any machine and without mounting: a name is compared without
// case (a second name that differs only so finds the first: EEXIST), a name with one of
// \ : * ? " < > | or a dot or a space at the end is refused (EINVAL), a symbolic link
// cannot be made (EPERM) and permissions cannot be set (EPERM). Only paths below the
// folder are touched, so the source of a copy stays an ordinary folder. While the object
// lives, the calls of Dateiaufrufe go through it.
#include "dateien/dateiaufrufe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

class FatRegeln : public Dateiaufrufe::Aufrufe
{
public:
    explicit FatRegeln(const QString& ordner) : m_ordner(QFile::encodeName(QDir(ordner).absolutePath()) + '/')
    {
        Dateiaufrufe::ersatz = this;
    }
    ~FatRegeln() override { Dateiaufrufe::ersatz = nullptr; }
    FatRegeln(const FatRegeln&) = delete;
    FatRegeln& operator=(const FatRegeln&) = delete;

    int oeffnen(const char* pfad, int flags, mode_t modus) override
    {
        if ((flags & O_CREAT) && innen(pfad))
            if (const int nummer = pruefen(pfad, flags & O_EXCL))
                return verweigern(nummer);
        return Aufrufe::oeffnen(pfad, flags, modus);
    }
    int ordnerAnlegen(const char* pfad, mode_t modus) override
    {
        if (innen(pfad))
            if (const int nummer = pruefen(pfad, true))
                return verweigern(nummer);
        return Aufrufe::ordnerAnlegen(pfad, modus);
    }
    int verknuepfen(const char* inhalt, const char* pfad) override
    {
        return innen(pfad) ? verweigern(EPERM) : Aufrufe::verknuepfen(inhalt, pfad);
    }
    int rechteSetzen(int fd, mode_t modus) override
    {
        char ziel[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), ziel, sizeof ziel - 1);
        if (n > 0 && innen(QByteArray(ziel, int(n)).constData()))
            return verweigern(EPERM);
        return Aufrufe::rechteSetzen(fd, modus);
    }

private:
    bool innen(const char* pfad) const { return QByteArray(pfad).startsWith(m_ordner); }
    static int verweigern(int nummer)
    {
        errno = nummer;
        return -1;
    }
    // EINVAL for a name the file system refuses, EEXIST when (neu) another entry of the
    // folder has the name but for its case; 0 else.
    static int pruefen(const char* pfad, bool neu)
    {
        const QByteArray p(pfad);
        const qsizetype schnitt = p.lastIndexOf('/');
        const QByteArray name = p.mid(schnitt + 1);
        for (const char c : QByteArrayView("\\:*?\"<>|"))
            if (name.contains(c))
                return EINVAL;
        if (name.endsWith('.') || name.endsWith(' '))
            return EINVAL;
        if (!neu)
            return 0;
        const QString text = QFile::decodeName(name);
        const QStringList eintraege =
            QDir(QFile::decodeName(p.left(schnitt)))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& e : eintraege)
            if (e != text && e.compare(text, Qt::CaseInsensitive) == 0)
                return EEXIST;
        return 0;
    }

    QByteArray m_ordner;
};
