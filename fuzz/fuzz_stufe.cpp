// What a start reads back of a copy run that was cut short: a stage in a receiving folder,
// finished by Baumkopie::stufeAbschliessen, and the run's mark, read by the mark reader.
// The input is parts split by the byte 0x1e:
//   0  switches: bit 0 a plan, bit 1 a way back ("zurueck"), bit 2 a link "zeiger" in the
//      receiving folder to the folder outside, bits 3-4 the stage's secret (0 the right
//      one, 1 a link to a file outside that holds it, 2 another one, 3 a pipe), bit 5 the
//      stage itself a link to a folder outside
//   1  the stage's folder list; "#D" and "#A" stand for the inodes of the folder outside
//      and of the closed folder in it, "#0".."#9" for those of the folders made in the
//      receiving folder and the stage (0 the receiving folder itself), so that a record
//      can name a real folder
//   2  entries under "neu", 3 under "alt", 4 under "frei", 5 in the receiving folder,
//   6  in the stage itself: one a line, the first byte its kind ('d' folder, 'l' a link
//      to the folder outside, 'm' one to the file outside, 'p' a pipe, else a file), the
//      rest its path (plain names between "/")
//   7  the run's mark
// The stage and the mark may be anyone's, so whatever they hold, the folder outside (which
// a link may lead to) stays as it was to the byte, the mode and the time, after every
// durable step and at the end; the target aborts the moment it does not.
#include "auftrag/unterbrechungintern.h"
#include "dateien/baumkopie.h"
#include "fuzzrahmen.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

FUZZ_START

namespace {

constexpr char kTrenner = '\x1e';
constexpr char kGeheimnis[] = "0123456789abcdef0123456789abcdef";
constexpr char kStufe[] = ".baumkopie-stufe-Fuzz01";
// An input of the fuzzer's usual length makes no more entries than these.
constexpr int kZeilenHoechstens = 64;
constexpr qsizetype kPfadHoechstens = 1024;

// The folder outside: a file that holds the stage's secret (a link to it must not pass for
// the stage's own) and a folder that only its owner may enter.
struct Draussen {
    Draussen();
    QTemporaryDir dir;
    QByteArray pfad, datei, geheim;
    ino_t ordnerKnoten = 0, geheimKnoten = 0;
    std::string stand;
};

std::string standVon(int basis, const char* name, int tiefe);

// The names in the open folder fd, sorted, without "." and "..".
std::vector<std::string> namenIn(int fd)
{
    std::vector<std::string> namen;
    if (DIR* d = ::fdopendir(::dup(fd))) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                namen.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Everything below the open folder fd, links not followed: per entry its kind, mode, owner,
// link count, size, inode, modification and change time (the change time moves with any
// chmod, utimens, link or rename), a file's bytes and a link's text.
std::string standIn(int fd, int tiefe)
{
    std::string s;
    for (const std::string& n : namenIn(fd))
        s += standVon(fd, n.c_str(), tiefe);
    return s;
}

std::string standVon(int basis, const char* name, int tiefe)
{
    struct stat st;
    if (::fstatat(basis, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::string(size_t(tiefe), ' ') + name + " fehlt\n";
    char kopf[512];
    std::snprintf(kopf, sizeof kopf, "%*s%s %o %u:%u %lu %lld %lu %lld.%ld %lld.%ld", tiefe, "", name,
                  unsigned(st.st_mode), unsigned(st.st_uid), unsigned(st.st_gid), (unsigned long)st.st_nlink,
                  (long long)st.st_size, (unsigned long)st.st_ino, (long long)st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
                  (long long)st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
    std::string s = kopf;
    char puffer[4096];
    if (S_ISLNK(st.st_mode)) {
        const ssize_t n = ::readlinkat(basis, name, puffer, sizeof puffer);
        s += " -> " + std::string(puffer, size_t(std::max<ssize_t>(n, 0)));
    } else if (S_ISREG(st.st_mode)) {
        const int fd = ::openat(basis, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        s += " =";
        for (ssize_t n; fd >= 0 && (n = ::read(fd, puffer, sizeof puffer)) > 0;)
            s.append(puffer, size_t(n));
        if (fd >= 0)
            ::close(fd);
    }
    s += '\n';
    if (S_ISDIR(st.st_mode)) {
        const int fd = ::openat(basis, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            s += standIn(fd, tiefe + 1);
            ::close(fd);
        }
    }
    return s;
}

std::string standDraussen(const Draussen& d) { return standVon(AT_FDCWD, d.pfad.constData(), 0); }

ino_t knoten(const QByteArray& pfad)
{
    struct stat st;
    return ::lstat(pfad.constData(), &st) == 0 ? st.st_ino : 0;
}

Draussen::Draussen() : pfad(QFile::encodeName(dir.path())), datei(pfad + "/datei.txt"), geheim(pfad + "/geheim")
{
    Fuzzrahmen::schreiben(QFile::decodeName(datei), kGeheimnis);
    if (::mkdir(geheim.constData(), 0700) != 0)
        std::abort();
    ordnerKnoten = knoten(pfad);
    geheimKnoten = knoten(geheim);
    stand = standDraussen(*this);
}

const Draussen& draussen()
{
    static const Draussen d;
    return d;
}

void draussenPruefen(const char* wann)
{
    const std::string jetzt = standDraussen(draussen());
    if (jetzt == draussen().stand)
        return;
    std::fprintf(stderr, "Der Ordner draußen hat sich verändert (%s).\nVorher:\n%sNachher:\n%s", wann,
                 draussen().stand.c_str(), jetzt.c_str());
    std::abort();
}

// Makes the entries of one part below the open folder basis, each step through a
// descriptor without following a link, so that no entry the input names before leads the
// making of a later one out of the folder. The folders made are appended to ordner.
void anlegen(int basis, const QByteArray& teil, std::vector<ino_t>& ordner)
{
    const QList<QByteArray> zeilen = teil.split('\n');
    for (const QByteArray& zeile : zeilen.mid(0, kZeilenHoechstens)) {
        if (zeile.isEmpty() || zeile.size() > kPfadHoechstens)
            continue;
        const char art = zeile.at(0);
        QList<QByteArray> namen = zeile.mid(1).split('/');
        namen.removeAll(QByteArray());
        if (namen.isEmpty() || namen.contains(".") || namen.contains(".."))
            continue;
        int ebene = ::dup(basis);
        for (qsizetype i = 0; ebene >= 0 && i + 1 < namen.size(); ++i) {
            const char* name = namen.at(i).constData();
            struct stat st;
            const bool gemacht = ::mkdirat(ebene, name, 0755) == 0;
            const int naechste = ::openat(ebene, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (gemacht && naechste >= 0 && ::fstat(naechste, &st) == 0)
                ordner.push_back(st.st_ino);
            ::close(ebene);
            ebene = naechste;
        }
        if (ebene < 0)
            continue;
        const char* name = namen.constLast().constData();
        switch (art) {
        case 'd': {
            struct stat st;
            if (::mkdirat(ebene, name, 0755) == 0 && ::fstatat(ebene, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                ordner.push_back(st.st_ino);
            break;
        }
        case 'l': ::symlinkat(draussen().pfad.constData(), ebene, name); break;
        case 'm': ::symlinkat(draussen().datei.constData(), ebene, name); break;
        case 'p': ::mkfifoat(ebene, name, 0644); break;
        default:
            if (const int fd = ::openat(ebene, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
                fd >= 0) {
                const ssize_t geschrieben = ::write(fd, zeile.constData(), size_t(zeile.size()));
                (void)geschrieben;
                ::close(fd);
            }
            break;
        }
        ::close(ebene);
    }
}

// The folder list with the inodes put in for their names.
QByteArray ordnerListe(const QByteArray& teil, const std::vector<ino_t>& ordner)
{
    QByteArray liste;
    for (qsizetype i = 0; i < teil.size(); ++i) {
        const char c = i + 1 < teil.size() && teil.at(i) == '#' ? teil.at(i + 1) : '\0';
        ino_t nummer = 0;
        if (c == 'D')
            nummer = draussen().ordnerKnoten;
        else if (c == 'A')
            nummer = draussen().geheimKnoten;
        else if (c >= '0' && c <= '9' && size_t(c - '0') < ordner.size())
            nummer = ordner.at(size_t(c - '0'));
        if (nummer) {
            liste += QByteArray::number(qulonglong(nummer));
            ++i;
        } else {
            liste += teil.at(i);
        }
    }
    return liste;
}

void dateiIn(int ordner, const char* name, const QByteArray& inhalt)
{
    const int fd = ::openat(ordner, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const ssize_t geschrieben = ::write(fd, inhalt.constData(), size_t(inhalt.size()));
    (void)geschrieben;
    ::close(fd);
}

// Removes the entry name of the open folder basis with everything below it, links not
// followed; a folder the finish closed is opened for its owner first.
void entfernen(int basis, const char* name)
{
    struct stat st;
    if (::fstatat(basis, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(basis, name, 0);
        return;
    }
    ::fchmodat(basis, name, 0700, 0);
    const int fd = ::openat(basis, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        for (const std::string& n : namenIn(fd))
            entfernen(fd, n.c_str());
        ::close(fd);
    }
    ::unlinkat(basis, name, AT_REMOVEDIR);
}

void markeLesen(const QByteArray& marke)
{
    const int fd = ::memfd_create("marke", MFD_CLOEXEC);
    if (fd < 0)
        return;
    if (::write(fd, marke.constData(), size_t(marke.size())) == marke.size())
        (void)kapselo::Laufmarken::markeLesen(fd);
    ::close(fd);
}

// libFuzzer's alarm, which looks for inputs that run too long, interrupts a call that waits
// (an open of a pipe): the finish would take that for an error and go on, and a hang would
// pass unseen. Restarted, such a call waits until the alarm finds it out.
void alarmNeuStarten()
{
    static const bool einmal = [] {
        struct sigaction sa;
        if (::sigaction(SIGALRM, nullptr, &sa) == 0) {
            sa.sa_flags |= SA_RESTART;
            ::sigaction(SIGALRM, &sa, nullptr);
        }
        return true;
    }();
    (void)einmal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    alarmNeuStarten();
    const QList<QByteArray> teile = Fuzzrahmen::bytes(daten, groesse).split(kTrenner);
    const auto teil = [&teile](int i) { return teile.value(i); };
    const unsigned schalter = teil(0).isEmpty() ? 0 : static_cast<unsigned char>(teil(0).at(0));
    markeLesen(teil(7));

    const Draussen& aussen = draussen();
    const QByteArray basis = QFile::encodeName(Fuzzrahmen::ordner());
    const QByteArray zielPfad = basis + "ziel";
    entfernen(AT_FDCWD, zielPfad.constData());
    if (::mkdir(zielPfad.constData(), 0755) != 0)
        std::abort();
    const int ziel = ::open(zielPfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (ziel < 0)
        std::abort();
    std::vector<ino_t> ordner{knoten(zielPfad)};
    anlegen(ziel, "fa.txt\nfunter/c.txt", ordner);
    if (schalter & 4)
        ::symlinkat(aussen.pfad.constData(), ziel, "zeiger");
    anlegen(ziel, teil(5), ordner);

    if (schalter & 32) {
        ::symlinkat(aussen.geheim.constData(), ziel, kStufe);
    } else if (::mkdirat(ziel, kStufe, 0700) == 0) {
        const int stufe = ::openat(ziel, kStufe, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (stufe < 0)
            std::abort();
        switch ((schalter >> 3) & 3) {
        case 0: dateiIn(stufe, "kennung", kGeheimnis); break;
        case 1: ::symlinkat(aussen.datei.constData(), stufe, "kennung"); break;
        case 2: dateiIn(stufe, "kennung", "fedcba9876543210fedcba9876543210"); break;
        default: ::mkfifoat(stufe, "kennung", 0600); break;
        }
        if (schalter & 1)
            dateiIn(stufe, "plan", {});
        if (schalter & 2)
            dateiIn(stufe, "zurueck", {});
        anlegen(stufe, teil(6), ordner);
        for (const auto& [nr, name] : {std::pair{2, "neu"}, {3, "alt"}, {4, "frei"}}) {
            if (::mkdirat(stufe, name, 0700) == 0 || errno == EEXIST)
                if (const int unten = ::openat(stufe, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    unten >= 0) {
                    anlegen(unten, teil(nr), ordner);
                    ::close(unten);
                }
        }
        dateiIn(stufe, "ordner", ordnerListe(teil(1), ordner));
        ::close(stufe);
    }
    draussenPruefen("vor dem Abschluss");

    Baumkopie::nachSchritt = [](const char* schritt) { draussenPruefen(schritt); };
    const Baumkopie::Stufenkennung kennung{QFile::decodeName(zielPfad + '/' + kStufe), kGeheimnis};
    (void)Baumkopie::stufeAbschliessen(kennung);
    Baumkopie::nachSchritt = nullptr;
    draussenPruefen("nach dem Abschluss");

    ::close(ziel);
    entfernen(AT_FDCWD, zielPfad.constData());
    return 0;
}
