/*
 * Copies a folder tree or a single file and gathers what went wrong instead of stopping at the
 * first failure. A run has one Kopierer, which carries the result, the expected total and the
 * abort state through the recursion. For a tree the paths are checked first, then the bytes are
 * counted for the progress report, then the content is copied, and folder times and permissions
 * follow last. Files and links are built under a temporary name beside their target and renamed
 * into place, so an aborted or failed copy leaves the old target as it was. Flushing to the disk
 * is a separate call.
 */
#include "baumkopie.h"

#include "fehlertext.h"
#include "plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Within a large file the copy looks at the abort request after each block; at the
// speed of a warm disk a block takes a few milliseconds.
constexpr size_t kBlock = size_t(8) << 20;
// Size of one read in the fallback path; eight full buffers make up one block.
constexpr size_t kPuffer = size_t(1) << 20;

// The name stays in the file system's raw bytes. typ is the kind given by the folder entry and may
// be DT_UNKNOWN, which typVon resolves.
struct Eintrag {
    QByteArray name;
    unsigned char typ;
};

QString systemText(int nummer) { return Fehlertext::system(nummer); }
// For messages only. Copying works on the bytes, so a name that does not decode properly can still
// be opened.
QString pfadText(const QByteArray& pfad) { return QFile::decodeName(pfad); }

// The entries of a folder without "." and "..", read whole so that no folder stays open
// while the copy goes deeper.
bool eintraegeLesen(const QByteArray& ordner, std::vector<Eintrag>& eintraege, int& fehler)
{
    DIR* d = ::opendir(ordner.constData());
    if (!d) {
        fehler = errno;
        return false;
    }
    // readdir returns null both at the end and on an error; only errno tells the two apart, so it
    // has to be zero beforehand.
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        eintraege.push_back({QByteArray(e->d_name), e->d_type});
    }
    // Taken before closedir, which may change errno.
    fehler = errno;
    ::closedir(d);
    // On a read error the entries found so far remain in the list, and ordnerKopieren still copies
    // them.
    return fehler == 0;
}

// The kind of an entry without following a link; the folder entry tells it on most
// file systems, the others are asked.
unsigned char typVon(const QByteArray& pfad, unsigned char typ)
{
    if (typ != DT_UNKNOWN)
        return typ;
    struct stat st;
    // An entry that cannot be asked ends up as DT_UNKNOWN, so it is reported as not copied and
    // adds nothing to the count.
    if (::lstat(pfad.constData(), &st) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(st.st_mode))
        return DT_DIR;
    if (S_ISREG(st.st_mode))
        return DT_REG;
    if (S_ISLNK(st.st_mode))
        return DT_LNK;
    return DT_UNKNOWN;
}

// Adds the slash only where it is missing: "/a" and "b" give "/a/b", while "/" and "b" give "/b".
QByteArray unter(const QByteArray& ordner, const QByteArray& name)
{
    QByteArray p = ordner;
    if (!p.endsWith('/'))
        p += '/';
    return p + name;
}

// Up to one block by reads and writes through a buffer kept for the thread's next files.
ssize_t puffernKopieren(int ein, int aus, bool* beimSchreiben)
{
    thread_local std::vector<char> puffer;
    if (puffer.empty())
        puffer.resize(kPuffer);
    ssize_t gesamt = 0;
    // The sum is tested before each read, so after short reads it can pass kBlock by less than one
    // buffer.
    while (gesamt < ssize_t(kBlock)) {
        const ssize_t n = ::read(ein, puffer.data(), puffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        // write may accept less than it was given. Of 1000 bytes with 600 taken, the next round
        // sends the remaining 400 from offset 600.
        for (ssize_t geschrieben = 0; geschrieben < n;) {
            const ssize_t w = ::write(aus, puffer.data() + geschrieben, size_t(n - geschrieben));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                *beimSchreiben = true;
                return -1;
            }
            geschrieben += w;
        }
        gesamt += n;
    }
    // Zero means the end of the file, as with copy_file_range, so inhaltKopieren can treat both
    // ways alike.
    return gesamt;
}

// What the kernel's copy reports of the target's side.
bool zielFehler(int nummer) { return nummer == ENOSPC || nummer == EDQUOT || nummer == EFBIG || nummer == EROFS; }

// State of one run. The functions of Baumkopie create it, call the public steps and hand out
// m_ergebnis; a new run needs a new object, since counts and the abort flag are not reset.
class Kopierer
{
public:
    explicit Kopierer(const Baumkopie::Rueckmeldung& r) : m_r(r) {}

    // Adds up the sizes of regular files for m_gesamt. Read errors are dropped here because
    // ordnerKopieren reads the same folders again and reports them. Links count nothing, just as
    // copying them adds no bytes.
    qint64 zaehlen(const QByteArray& ordner)
    {
        std::vector<Eintrag> eintraege;
        int fehler = 0;
        eintraegeLesen(ordner, eintraege, fehler);
        qint64 summe = 0;
        for (const Eintrag& e : eintraege) {
            const QByteArray pfad = unter(ordner, e.name);
            const unsigned char typ = typVon(pfad, e.typ);
            if (typ == DT_DIR) {
                summe += zaehlen(pfad);
            } else if (typ == DT_REG) {
                struct stat st;
                if (::lstat(pfad.constData(), &st) == 0)
                    summe += st.st_size;
            }
        }
        return summe;
    }

    // Expects ziel to exist already. Each entry is handled by its own kind, and links are
    // recreated rather than entered, so a link pointing back up the tree cannot cause an endless
    // descent.
    void ordnerKopieren(const QByteArray& quelle, const QByteArray& ziel)
    {
        std::vector<Eintrag> eintraege;
        int fehler = 0;
        // No return after the failure: whatever was read before the error is still copied.
        if (!eintraegeLesen(quelle, eintraege, fehler))
            fehlschlag(quelle, QStringLiteral("Ordner nicht lesbar: %1").arg(systemText(fehler)));
        for (const Eintrag& e : eintraege) {
            if (abbruchVerlangt())
                return;
            const QByteArray von = unter(quelle, e.name);
            const QByteArray nach = unter(ziel, e.name);
            switch (typVon(von, e.typ)) {
            case DT_DIR: unterordnerKopieren(von, nach); break;
            case DT_REG: dateiKopieren(von, nach, false); break;
            case DT_LNK: verknuepfungKopieren(von, nach); break;
            default: fehlschlag(von, QStringLiteral("keine gewöhnliche Datei, nicht gesichert")); break;
            }
            // A deeper folder or a large file may have set the flag meanwhile; this passes the
            // abort up through the recursion.
            if (m_ergebnis.abgebrochen)
                return;
        }
    }

    // The target folder itself: made when missing, joined when it is a folder; a link
    // in its place is never entered.
    bool zielOrdnerBereit(const QByteArray& ziel, mode_t modus, QString* grund)
    {
        // The owner gets full access while the folder is being filled. A source with 0555 starts
        // as 0755, or nothing could be created inside it; ordnerAngleichen sets the real 0555
        // afterwards.
        if (::mkdir(ziel.constData(), modus | S_IRWXU) == 0)
            return true;
        const int fehler = errno;
        struct stat st;
        // lstat sees a link itself and not its target, so a link to a folder fails the S_ISDIR
        // test. An existing folder is joined: its other files stay, those of the same name are
        // replaced.
        if (fehler == EEXIST && ::lstat(ziel.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                return true;
            *grund = QStringLiteral("am Ziel steht eine Datei oder Verknüpfung dieses Namens");
            return false;
        }
        *grund = fehler == ENOENT ? QStringLiteral("Zielordner nicht gefunden") : systemText(fehler);
        return false;
    }

    // Times and permissions of a folder are set once its content is in place (writing
    // into it would change its time again).
    static void ordnerAngleichen(const QByteArray& quelle, const QByteArray& ziel)
    {
        struct stat st;
        if (::stat(quelle.constData(), &st) != 0)
            return;
        ::chmod(ziel.constData(), st.st_mode & 07777);
        // The order is fixed by utimensat: access time first, modification time second.
        const timespec zeiten[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, ziel.constData(), zeiten, AT_SYMLINK_NOFOLLOW);
    }

    Baumkopie::Ergebnis m_ergebnis;
    // Expected bytes for the progress report; set before copying starts, by kopieren or eineDatei.
    qint64 m_gesamt = 0;

    void fehlschlag(const QByteArray& pfad, const QString& grund)
    {
        m_ergebnis.fehlschlaege.append({pfadText(pfad), grund});
    }

    // stat follows a link just as the open with folgen does, so the total matches the file that is
    // read. If it fails, the total stays 0 and dateiKopieren reports the reason when opening.
    void eineDatei(const QByteArray& von, const QByteArray& nach)
    {
        struct stat st;
        if (::stat(von.constData(), &st) == 0)
            m_gesamt = st.st_size;
        dateiKopieren(von, nach, true);
    }

private:
    // Once an abort is requested it stays so, and the callback is not asked again. An empty
    // callback means the run cannot be aborted.
    bool abbruchVerlangt()
    {
        if (!m_ergebnis.abgebrochen && m_r.abbrechen && m_r.abbrechen())
            m_ergebnis.abgebrochen = true;
        return m_ergebnis.abgebrochen;
    }

    void melden()
    {
        if (m_r.fortschritt)
            m_r.fortschritt(m_ergebnis.bytes, m_gesamt);
    }

    void unterordnerKopieren(const QByteArray& von, const QByteArray& nach)
    {
        struct stat st;
        if (::lstat(von.constData(), &st) != 0) {
            fehlschlag(von, systemText(errno));
            return;
        }
        QString grund;
        // If the folder cannot be made, the whole subtree is skipped with one entry in the failure
        // list.
        if (!zielOrdnerBereit(nach, st.st_mode & 07777, &grund)) {
            fehlschlag(von, grund);
            return;
        }
        ordnerKopieren(von, nach);
        ordnerAngleichen(von, nach);
    }

    // A name beside the target that nobody else uses, so that a failed copy never
    // touches the file it was to replace.
    QByteArray temporaerName(const QByteArray& nach)
    {
        // The name lies in the target's own folder because rename works only within one file
        // system: "/z/a.txt" gives something like "/z/.baumkopie-123-1". Without a slash, schnitt
        // is -1 and the name is relative, like nach itself.
        const int schnitt = nach.lastIndexOf('/');
        return nach.left(schnitt + 1) + ".baumkopie-" + QByteArray::number(qint64(::getpid())) + '-' +
               QByteArray::number(++m_zaehler);
    }

    // folgen: a link at von is followed (a file chosen by name), else it is never opened.
    void dateiKopieren(const QByteArray& von, const QByteArray& nach, bool folgen)
    {
        // O_NOFOLLOW also covers an entry that was a regular file when listed and has become a
        // link since.
        const int ein = ::open(von.constData(), O_RDONLY | O_CLOEXEC | (folgen ? 0 : O_NOFOLLOW));
        if (ein < 0) {
            fehlschlag(von, QStringLiteral("nicht lesbar: %1").arg(systemText(errno)));
            return;
        }
        struct stat st;
        // Asks the open descriptor, so size, times and permissions belong to the very file being
        // read, even if its name is reused meanwhile.
        if (::fstat(ein, &st) != 0) {
            fehlschlag(von, systemText(errno));
            ::close(ein);
            return;
        }
        QByteArray temp;
        int aus = -1;
        // O_EXCL refuses an existing file of any kind; the loop then takes the next number. With
        // 0600 only the owner can read the content until the source's permissions are applied.
        do {
            temp = temporaerName(nach);
            aus = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        } while (aus < 0 && errno == EEXIST);
        if (aus < 0) {
            fehlschlag(von, QStringLiteral("Ziel nicht beschreibbar: %1").arg(systemText(errno)));
            ::close(ein);
            return;
        }
        const qint64 groesse = st.st_size;
        qint64 kopiert = 0;
        int fehler = Baumkopie::inhaltKopieren(ein, aus, [&](qint64 n) {
            kopiert += n;
            m_ergebnis.bytes += n;
            // Smaller files report once when finished, which spares the callback a double call per
            // file.
            if (groesse > qint64(kBlock))
                melden();
            // After the last byte no abort is asked for, so a fully copied file is still put in
            // place. With 20 MiB in full blocks the question comes after 8 and 16 MiB, not after
            // 20.
            return kopiert < groesse && abbruchVerlangt();
        });
        ::close(ein);
        if (!fehler && !m_ergebnis.abgebrochen) {
            // Kept where the file system can hold them; a FAT stick cannot keep
            // permissions, and the content is what the backup is for.
            ::fchmod(aus, st.st_mode & 07777);
            // Set after the last write, which would otherwise move the modification time to now.
            const timespec zeiten[2] = {st.st_atim, st.st_mtim};
            ::futimens(aus, zeiten);
        }
        // Some file systems report a failed write only on close. An earlier error is kept, since
        // it is the cause.
        if (::close(aus) != 0 && !fehler)
            fehler = errno;
        // rename swaps the new file in as one step: a reader finds either the old content or the
        // complete new one.
        if (!fehler && !m_ergebnis.abgebrochen && std::rename(temp.constData(), nach.constData()) != 0)
            fehler = errno;
        if (fehler || m_ergebnis.abgebrochen) {
            ::unlink(temp.constData());
            // An abort alone is not a failure; it removes the temporary file and adds nothing to
            // the list.
            if (fehler)
                fehlschlag(von, fehler == EISDIR || fehler == ENOTEMPTY
                                    ? QStringLiteral("am Ziel steht ein Ordner dieses Namens")
                                    : QStringLiteral("konnte nicht geschrieben werden: %1").arg(systemText(fehler)));
            return;
        }
        ++m_ergebnis.dateien;
        melden();
    }

    void verknuepfungKopieren(const QByteArray& von, const QByteArray& nach)
    {
        QByteArray ziel(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(von.constData(), ziel.data(), size_t(ziel.size()));
        // readlink cuts off silently, so a completely filled buffer may hold only part of the path
        // and is treated as too long.
        if (n < 0 || n >= ziel.size()) {
            fehlschlag(von,
                       QStringLiteral("Verknüpfung nicht lesbar: %1").arg(systemText(n < 0 ? errno : ENAMETOOLONG)));
            return;
        }
        // readlink writes no terminating zero; shortening the array to n supplies the one symlink
        // needs. The text is kept unchanged, so a relative link is resolved from its new place.
        ziel.truncate(int(n));
        QByteArray temp;
        int ok = -1;
        // symlink cannot replace an existing name, so links too take the way over a temporary name
        // and rename.
        do {
            temp = temporaerName(nach);
            ok = ::symlink(ziel.constData(), temp.constData());
        } while (ok != 0 && errno == EEXIST);
        if (ok != 0 || std::rename(temp.constData(), nach.constData()) != 0) {
            // Saved before unlink can overwrite it. ok tells whether the link was made and has to
            // be removed again.
            const int fehler = errno;
            if (ok == 0)
                ::unlink(temp.constData());
            fehlschlag(von,
                       fehler == EISDIR || fehler == ENOTEMPTY
                           ? QStringLiteral("am Ziel steht ein Ordner dieses Namens")
                           : QStringLiteral("Verknüpfung konnte nicht angelegt werden: %1").arg(systemText(fehler)));
            return;
        }
        struct stat st;
        if (::lstat(von.constData(), &st) == 0) {
            const timespec zeiten[2] = {st.st_atim, st.st_mtim};
            ::utimensat(AT_FDCWD, nach.constData(), zeiten, AT_SYMLINK_NOFOLLOW);
        }
        ++m_ergebnis.dateien;
        melden();
    }

    // Held by reference: the caller's callbacks must live as long as this object.
    const Baumkopie::Rueckmeldung& m_r;
    // Raised for each temporary name, so names within one run do not repeat.
    qint64 m_zaehler = 0;
};

} // namespace

// Copies from the current positions of both descriptors to the end of ein and returns 0 or an
// errno value. A true from nachBlock stops the copy and also gives 0, so the caller has to
// remember the abort itself, as dateiKopieren does in m_ergebnis. For an empty file nachBlock is
// not called.
int Baumkopie::inhaltKopieren(int ein, int aus, const std::function<bool(qint64)>& nachBlock, bool* beimSchreiben)
{
    bool schreiben = false;
    bool imKern = true;
    bool erster = true;
    int fehler = 0;
    while (true) {
        ssize_t n = 0;
        if (imKern) {
            n = ::copy_file_range(ein, nullptr, aus, nullptr, kBlock, 0);
            // The switch to the buffer is possible only before the first block. Nothing has been
            // moved by then, so the fallback starts at the same position; later the same codes
            // count as real errors.
            if (n < 0 && erster &&
                (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)) {
                imKern = false;
                continue;
            }
            if (n < 0)
                schreiben = zielFehler(errno);
        } else {
            n = puffernKopieren(ein, aus, &schreiben);
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A failure must not come back as 0, which means success.
            fehler = errno ? errno : EIO;
            break;
        }
        if (n == 0 || (nachBlock && nachBlock(n)))
            break;
        erster = false;
    }
    if (beimSchreiben)
        *beimSchreiben = schreiben;
    return fehler;
}

// The same folder counts as inside. Both paths are resolved first, so a detour through a link is
// noticed too.
bool Baumkopie::liegtInnerhalb(const QString& pfad, const QString& ordner)
{
    const QString innen = Plattform::aufgeloest(pfad);
    QString aussen = Plattform::aufgeloest(ordner);
    if (innen == aussen)
        return true;
    // Without the slash "/a/b2" would seem to lie in "/a/b"; with it only paths such as "/a/b/c"
    // match.
    if (!aussen.endsWith(QLatin1Char('/')))
        aussen += QLatin1Char('/');
    return innen.startsWith(aussen);
}

Baumkopie::Ergebnis Baumkopie::dateiKopieren(const QString& quelle, const QString& ziel,
                                             const Rueckmeldung& rueckmeldung)
{
    Kopierer k(rueckmeldung);
    // ziel is the full name of the new file, not the folder it goes into; a folder standing there
    // is reported as a failure.
    k.eineDatei(QFile::encodeName(quelle), QFile::encodeName(ziel));
    return k.m_ergebnis;
}

// syncfs writes out the whole file system that holds ordner, including data of other programs, so
// it can take long. Neither copying function calls it; a caller that wants the copy on the disk
// does so afterwards. grund must not be null.
bool Baumkopie::festschreiben(const QString& ordner, QString* grund)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        *grund = QStringLiteral("nicht auf den Datenträger geschrieben: %1").arg(systemText(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

Baumkopie::Ergebnis Baumkopie::kopieren(const QString& quelle, const QString& ziel, const Rueckmeldung& rueckmeldung)
{
    Kopierer k(rueckmeldung);
    const QByteArray von = QFile::encodeName(quelle);
    const QByteArray nach = QFile::encodeName(ziel);
    if (!QFileInfo(quelle).isDir()) {
        k.fehlschlag(von, QStringLiteral("Ordner nicht gefunden"));
        return k.m_ergebnis;
    }
    // Both directions are refused before anything is written. A target inside the source would
    // meet its own copies while being filled, and the reverse would write into a folder that
    // contains the source.
    if (liegtInnerhalb(ziel, quelle) || liegtInnerhalb(quelle, ziel)) {
        k.fehlschlag(von, QStringLiteral("Ziel und Quelle liegen ineinander"));
        return k.m_ergebnis;
    }
    struct stat st;
    if (::stat(von.constData(), &st) != 0) {
        k.fehlschlag(von, systemText(errno));
        return k.m_ergebnis;
    }
    QString grund;
    // Makes just the last folder of the path; a missing parent ends here with a message.
    if (!k.zielOrdnerBereit(nach, st.st_mode & 07777, &grund)) {
        k.fehlschlag(von, grund);
        return k.m_ergebnis;
    }
    k.m_gesamt = k.zaehlen(von);
    k.ordnerKopieren(von, nach);
    // After an abort the top folder keeps the time and permissions it has, as its content is
    // incomplete.
    if (!k.m_ergebnis.abgebrochen)
        Kopierer::ordnerAngleichen(von, nach);
    return k.m_ergebnis;
}
