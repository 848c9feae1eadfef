#include "auftrag/unterbrechung.h"

#include "dateien/baumkopie.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kapselo {

namespace {

void schritt(const char* name)
{
    if (Baumkopie::nachSchritt)
        Baumkopie::nachSchritt(name);
}

QString markenName(int nr, Richtung richtung)
{
    return (richtung == Richtung::Sichern ? QStringLiteral("Sicherung%1.laeuft")
                                          : QStringLiteral("Wiederherstellung%1.laeuft"))
        .arg(nr);
}

void ordnerSyncen(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The mark of a running job. A shared lock, so that two windows may run the same job; a
// start takes a mark for left over only when nobody holds it. A mark that a start removed
// between its making and its lock is made again. Without a writable settings folder the
// job runs unmarked: its copies are safe all the same, only a cut would go untold.
class Laufmarke
{
public:
    Laufmarke(const QString& ordner, const QString& name) : m_ordner(ordner), m_pfad(QFile::encodeName(ordner + name))
    {
        for (int versuch = 0; versuch < 100 && m_fd < 0; ++versuch) {
            // A link planted at the mark's place is never followed: the job then runs unmarked.
            const int fd = ::open(m_pfad.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0)
                return;
            struct stat st;
            if (::flock(fd, LOCK_SH) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
                m_fd = fd;
            else
                ::close(fd);
        }
        if (m_fd < 0)
            return;
        ::fsync(m_fd);
        ordnerSyncen(m_ordner);
        schritt("angelegt");
    }
    ~Laufmarke() { entfernen(); }
    Laufmarke(const Laufmarke&) = delete;
    Laufmarke& operator=(const Laufmarke&) = delete;

    void entfernen()
    {
        if (m_fd < 0)
            return;
        if (::unlink(m_pfad.constData()) == 0) {
            ordnerSyncen(m_ordner);
            schritt("entfernt");
        }
        ::close(m_fd);
        m_fd = -1;
    }

private:
    QString m_ordner;
    QByteArray m_pfad;
    int m_fd = -1;
};

} // namespace

Kopierergebnis auftragAusfuehren(Richtung richtung, const Auftragsdateien& dateien, int nr, const Auftrag& auftrag,
                                 const QStringList& namen, const Kopierrueckmeldung& rueckmeldung)
{
    Laufmarke marke(dateien.ordner(), markenName(nr, richtung));
    Kopierrueckmeldung r = rueckmeldung;
    // The mark goes before the stage is cleared away: a cut in between leaves a stage
    // that the next start finishes silently, never a mark without the run's traces.
    r.eingesetzt = [&marke, &rueckmeldung] {
        marke.entfernen();
        if (rueckmeldung.eingesetzt)
            rueckmeldung.eingesetzt();
    };
    return auftragAusfuehren(richtung, auftrag, namen, r);
}

QList<Unterbrechung> unterbrocheneLaeufe(const Auftragsdateien& dateien)
{
    QList<Unterbrechung> liste;
    for (int nr = 1; nr <= kAuftraegeGesamt; ++nr) {
        for (Richtung richtung : {Richtung::Sichern, Richtung::Wiederherstellen}) {
            const QString pfad = dateien.ordner() + markenName(nr, richtung);
            const QByteArray roh = QFile::encodeName(pfad);
            const int fd = ::open(roh.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd); // the job is running in another window
                continue;
            }
            Auftrag auftrag;
            QString meldung;
            Unterbrechung u{nr, richtung, false};
            const bool gelesen = dateien.sicherungLesen(nr, &auftrag, &meldung);
            if (gelesen)
                for (const Laufordner& o : laufOrdner(auftrag))
                    u.eingesetzt = Baumkopie::aufraeumen(o.pfad).eingesetzt > 0 || u.eingesetzt;
            if (::unlink(roh.constData()) == 0)
                ordnerSyncen(dateien.ordner());
            ::close(fd);
            if (gelesen)
                liste.append(u);
        }
    }
    return liste;
}

QList<Laufordner> alleLaufordner(const Auftragsdateien& dateien)
{
    QList<Laufordner> ordner;
    for (int nr = 1; nr <= kAuftraegeGesamt; ++nr) {
        Auftrag auftrag;
        QString meldung;
        if (dateien.hatAuftrag(nr) && dateien.sicherungLesen(nr, &auftrag, &meldung))
            ordner += laufOrdner(auftrag);
    }
    return ordner;
}

} // namespace kapselo
