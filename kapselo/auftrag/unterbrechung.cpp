#include "auftrag/unterbrechung.h"
#include "auftrag/unterbrechungintern.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kapselo {

namespace {

// A mark holds a few records per run; one far larger is no mark of ours, and what lies
// beyond these bounds is not read.
constexpr qsizetype kMarkeHoechstens = 64 << 10;
constexpr int kSaetzeHoechstens = 256;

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

// A record of a mark, ended by a NUL, onto the disk before the step it tells of.
bool satzSchreiben(int fd, const QByteArray& satz)
{
    const QByteArray roh = satz + '\0';
    for (qsizetype geschrieben = 0; geschrieben < roh.size();) {
        const ssize_t w = ::write(fd, roh.constData() + geschrieben, size_t(roh.size() - geschrieben));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        geschrieben += w;
    }
    return ::fsync(fd) == 0;
}

} // namespace

QList<Laufmarken::Lauf> Laufmarken::markeLesen(int fd)
{
    QByteArray roh(kMarkeHoechstens, Qt::Uninitialized);
    qsizetype gelesen = 0;
    while (gelesen < roh.size()) {
        const ssize_t n = ::pread(fd, roh.data() + gelesen, size_t(roh.size() - gelesen), off_t(gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen += n;
    }
    roh.truncate(gelesen);
    QList<Lauf> laeufe;
    const auto lauf = [&laeufe](const QByteArray& id) -> Lauf* {
        for (Lauf& l : laeufe)
            if (l.id == id)
                return &l;
        return nullptr;
    };
    QList<QByteArray> saetze = roh.split('\0');
    saetze.removeLast(); // what follows the last NUL is no whole record
    for (const QByteArray& satz : saetze.mid(0, kSaetzeHoechstens)) {
        const QList<QByteArray> teile = satz.split(' ');
        if (teile.size() < 2)
            continue;
        Lauf* l = lauf(teile.at(1));
        Baumkopie::Stufenkennung k;
        if (teile.at(0) == "lauf" && teile.size() == 2 && !l)
            laeufe.append({teile.at(1), false, {}});
        else if (teile.at(0) == "ende" && teile.size() == 2 && l)
            l->beendet = true;
        else if (teile.at(0) == "stufe" && l && Baumkopie::Stufenkennung::lesen(satz.mid(7 + teile.at(1).size()), &k))
            l->stufen.append(k);
    }
    return laeufe;
}

namespace {

using Laufmarken::Lauf;
using Laufmarken::markeLesen;

// Whether a stage a mark names is gone for certain: its folder is there, the stage is not.
// One on a stick that is not plugged in may still come back.
bool stufeFort(const Baumkopie::Stufenkennung& k)
{
    const QByteArray pfad = QFile::encodeName(k.pfad);
    struct stat st;
    return ::lstat(pfad.constData(), &st) != 0 && errno == ENOENT &&
           ::lstat(pfad.left(pfad.lastIndexOf('/') + 1).constData(), &st) == 0;
}

QByteArray neueId() { return QByteArray::number(QRandomGenerator::system()->generate64(), 16); }

// The mark of a running job. A shared lock, so that two windows may run the same job; a
// start takes a mark for left over only when nobody holds it. A mark that a start removed
// between its making and its lock is made again. It names every stage the run makes
// before anything goes into it, for the start is to finish only those. Without a writable
// settings folder the job runs unmarked: its copies are safe all the same, only a cut
// would go untold and its stages would be left for the user.
class Laufmarke
{
public:
    Laufmarke(const QString& ordner, const QString& name)
        : m_ordner(ordner), m_pfad(QFile::encodeName(ordner + name)), m_id(neueId())
    {
        for (int versuch = 0; versuch < 100 && m_fd < 0; ++versuch) {
            // A link planted at the mark's place is never followed: the job then runs unmarked.
            const int fd =
                ::open(m_pfad.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
            if (fd < 0)
                return;
            struct stat st;
            if (::flock(fd, LOCK_SH) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0 && S_ISREG(st.st_mode))
                m_fd = fd;
            else
                ::close(fd);
        }
        if (m_fd < 0)
            return;
        satzSchreiben(m_fd, "lauf " + m_id);
        ordnerSyncen(m_ordner);
        schritt("angelegt");
    }
    // Once the run's stages are gone. A mark stays as long as a stage it names is there (one
    // the run left for the next start, or one an earlier start could not finish), and while
    // another window's run of the job holds it.
    ~Laufmarke()
    {
        if (m_fd < 0)
            return;
        bool fort = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
        for (const Lauf& l : markeLesen(m_fd))
            for (const Baumkopie::Stufenkennung& k : l.stufen)
                fort = fort && stufeFort(k);
        if (fort && ::unlink(m_pfad.constData()) == 0) {
            ordnerSyncen(m_ordner);
            schritt("entfernt");
        }
        ::close(m_fd);
    }
    Laufmarke(const Laufmarke&) = delete;
    Laufmarke& operator=(const Laufmarke&) = delete;

    void stufeMerken(const Baumkopie::Stufenkennung& k)
    {
        if (m_fd >= 0)
            satzSchreiben(m_fd, "stufe " + m_id + ' ' + k.satz());
    }
    // The run is over: what is left of it is clearing away its stages.
    void beenden()
    {
        if (m_fd >= 0 && satzSchreiben(m_fd, "ende " + m_id))
            schritt("beendet");
    }

private:
    QString m_ordner;
    QByteArray m_pfad;
    QByteArray m_id;
    int m_fd = -1;
};

} // namespace

Kopierergebnis auftragAusfuehren(Richtung richtung, const Auftragsdateien& dateien, int nr, const Auftrag& auftrag,
                                 const QStringList& namen, const Kopierrueckmeldung& rueckmeldung)
{
    Laufmarke marke(dateien.ordner(), markenName(nr, richtung));
    const Baumkopie::Stufenbuch buch([&marke](const Baumkopie::Stufenkennung& k) { marke.stufeMerken(k); });
    Kopierrueckmeldung r = rueckmeldung;
    // The mark says the run is over before its stages are cleared away, and goes only once
    // they are gone: a cut in between leaves stages that the next start finishes silently,
    // never a stage that no mark names.
    r.eingesetzt = [&marke, &rueckmeldung] {
        marke.beenden();
        if (rueckmeldung.eingesetzt)
            rueckmeldung.eingesetzt();
    };
    return auftragAusfuehren(richtung, auftrag, namen, r);
}

QList<Unterbrechung> unterbrocheneLaeufe(const Auftragsdateien& dateien, QList<Baumkopie::Fehlschlag>* liegend)
{
    QList<Unterbrechung> liste;
    for (int nr = 1; nr <= kAuftraegeGesamt; ++nr) {
        for (Richtung richtung : {Richtung::Sichern, Richtung::Wiederherstellen}) {
            const QByteArray roh = QFile::encodeName(dateien.ordner() + markenName(nr, richtung));
            const int fd = ::open(roh.constData(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat st;
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd); // no mark of ours, or the job is running in another window
                continue;
            }
            // A mark without a record was cut before its run began, or comes from an
            // earlier version: its run is told all the same.
            const QList<Lauf> laeufe = markeLesen(fd);
            Unterbrechung u{nr, richtung, false};
            bool unterbrochen = laeufe.isEmpty();
            bool bleibt = false;
            for (const Lauf& l : laeufe) {
                unterbrochen = unterbrochen || !l.beendet;
                for (const Baumkopie::Stufenkennung& k : l.stufen) {
                    const Baumkopie::Abschluss a = Baumkopie::stufeAbschliessen(k);
                    u.eingesetzt = u.eingesetzt || (a.eingesetzt && !l.beendet);
                    bleibt = bleibt || a.bleibt;
                    if (liegend && !a.fehlschlaege.isEmpty())
                        liegend->append({k.pfad, a.fehlschlaege.first().pfad + QStringLiteral(": ") +
                                                     a.fehlschlaege.first().grund});
                }
            }
            // A stage that stays keeps its mark, told now and finished silently later.
            if (bleibt) {
                for (const Lauf& l : laeufe)
                    if (!l.beendet)
                        satzSchreiben(fd, "ende " + l.id);
            } else if (::unlink(roh.constData()) == 0) {
                ordnerSyncen(dateien.ordner());
            }
            ::close(fd);
            Auftrag auftrag;
            QString meldung;
            if (unterbrochen && dateien.sicherungLesen(nr, &auftrag, &meldung))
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
